#pragma once

#include <QByteArray>
#include <QString>

// Documents on disk: Windows-1251 bytes, lines ended by CR LF.
struct DocumentRead {
    bool ok = false;
    QString text;     // decoded, line ends as in the file
    QByteArray bytes; // the file's bytes as read
    QString error;    // why it could not be read
};

DocumentRead readDocumentFile(const QString& path);

// Writes atomically: a failed write leaves the old file as it was. Returns an error text, or an
// empty string on success.
QString writeDocumentFile(const QString& path, const QString& editorText);
