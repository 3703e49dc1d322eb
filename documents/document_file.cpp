/*
 * Turns a whole file into decoded text plus its raw bytes, and editor text back into a file
 * through the identity-keeping save.
 */
#include "documents/document_file.h"

#include "core/file_read.h"
#include "core/file_save.h"

DocumentRead readDocumentFile(const QString& path,
                              std::optional<text_encoding::TextEncoding> encoding) {
    FileRead file = readWholeFile(path);
    DocumentRead r;
    r.ok = file.ok;
    r.error = file.error;
    // After a failed read the text, bytes and encoding keep their defaults, and error tells why.
    if (r.ok) {
        r.encoding = encoding ? *encoding : text_encoding::detect(file.bytes);
        r.text = text_encoding::decode(file.bytes, r.encoding, &r.replaced);
        r.bytes = std::move(file.bytes);
    }
    return r;
}

QString writeDocumentFile(const QString& path, const QString& editorText,
                          text_encoding::TextEncoding encoding, const QString& backupFolder) {
    return saveFileKeepingIdentity(path, text_encoding::encode(editorText, encoding), backupFolder);
}
