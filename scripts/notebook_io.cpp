#include "scripts/notebook_io.h"

#include "core/atomic_file.h"
#include "scripts/rtf/notebook_file.h"
#include "scripts/rtf/rtf_writer.h"

#include <QFile>
#include <QTextDocument>

bool readNotebookFile(const QString& path, QTextDocument& into, QString* error) {
    QFile f(path);
    if (!f.exists()) {
        into.clear();
        error->clear();
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    loadNotebook(bytes, into);
    return true;
}

bool writeNotebookFile(const QString& path, const QTextDocument& from, QString* error) {
    *error = writeFileAtomically(path, writeRtf(from));
    return error->isEmpty();
}
