#pragma once

#include <QString>
#include <QStringList>

// The HTML checker's messages in Russian: a translated format for the messages met most on real
// pages, with the checker's own arguments in the same order as its English format.
namespace tidy_messages {

// The Russian format for a message key ("MISSING_ENDTAG_FOR"); empty when there is none.
QString russianFormat(const char* key);
// How many keys have a Russian format.
int translatedCount();
// Fills a printf-style format (%s, %d, %u, %c, %X, %04X, %%) with the arguments in order; a
// specifier without an argument stays as it is.
QString fill(const QString& format, const QStringList& arguments);

} // namespace tidy_messages
