#include "core/file_read.h"

#include <QFile>

FileRead readWholeFile(const QString& path) {
    FileRead r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    r.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
}
