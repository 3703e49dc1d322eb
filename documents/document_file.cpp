#include "documents/document_file.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"
#include "core/file_read.h"

DocumentRead readDocumentFile(const QString& path) {
    FileRead file = readWholeFile(path);
    DocumentRead r;
    r.ok = file.ok;
    r.error = file.error;
    if (r.ok) {
        r.text = cp1251::decode(file.bytes);
        r.bytes = std::move(file.bytes);
    }
    return r;
}

QString writeDocumentFile(const QString& path, const QString& editorText) {
    return writeFileAtomically(path, cp1251::encode(editorText));
}
