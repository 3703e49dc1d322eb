#pragma once

#include <QString>

class QTextDocument;

// Note.dat: the notebook as RTF; a file that is not RTF is read as plain Windows-1251 text.
// A missing file is an empty notebook: false with an empty *error.
bool readNotebookFile(const QString& path, QTextDocument& into, QString* error);
// Always writes RTF, atomically.
bool writeNotebookFile(const QString& path, const QTextDocument& from, QString* error);
