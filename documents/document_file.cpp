#include "documents/document_file.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"

#include <QFile>

DocumentRead readDocumentFile(const QString& path) {
    DocumentRead r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    r.text = cp1251::decode(bytes);
    r.bytes = bytes;
    return r;
}

QString writeDocumentFile(const QString& path, const QString& editorText) {
    return writeFileAtomically(path, cp1251::encode(editorText));
}
