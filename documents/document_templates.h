#pragma once

#include <QStringList>

// The new-document texts, line by line, exactly as placed in the editor.
namespace document_templates {

QStringList html();
QStringList php();
QStringList css();
// The "new document": one line holding a single blank.
QStringList blank();

} // namespace document_templates
