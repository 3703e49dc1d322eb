#pragma once

#include "core/text_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Documents on disk: lines ended by CR LF, in Windows-1251, or in UTF-8 (with or without a BOM)
// when the file is UTF-8 (text_encoding::detect).
struct DocumentRead {
    bool ok = false;
    QString text;     // decoded, line ends as in the file, without a BOM
    QByteArray bytes; // the file's bytes as read
    QString error;    // why it could not be read
    text_encoding::TextEncoding encoding;
    bool replaced = false; // bytes that were not valid in the encoding became U+FFFD
};

// Detects the encoding unless one is given.
DocumentRead readDocumentFile(const QString& path,
                              std::optional<text_encoding::TextEncoding> encoding = {});

// Writes the text in the encoding, keeping the file's identity (owner, mode, hard links): a failed
// write leaves the old file as it was. Returns an error text, or an empty string on success.
// backupFolder takes the safety copy of an in-place write when the file's own folder cannot.
QString writeDocumentFile(const QString& path, const QString& editorText,
                          text_encoding::TextEncoding encoding = {},
                          const QString& backupFolder = QString());
