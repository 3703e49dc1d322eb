/*
 * Moves the notebook between its file and a QTextDocument, reporting failures through *error,
 * which must not be null. A missing file empties the document, while a failed read leaves it as it
 * was.
 */
#include "scripts/notebook_io.h"

#include "core/atomic_file.h"
#include "scripts/rtf/notebook_file.h"
#include "scripts/rtf/rtf_writer.h"

#include "core/file_read.h"
#include "core/unreadable_file.h"

#include <QFile>
#include <QTextDocument>

bool readNotebookFile(const QString& path, QTextDocument& into, QString* error) {
    if (!QFile::exists(path)) {
        into.clear();
        error->clear();
        return false;
    }
    const FileRead file = readWholeFile(path);
    if (!file.ok) {
        *error = file.error + keepUnreadableFile(path);
        return false;
    }
    // *error is not written on success, so go by the return value.
    loadNotebook(file.bytes, into);
    return true;
}

bool writeNotebookFile(const QString& path, const QTextDocument& from, QString* error) {
    *error = writeFileAtomically(path, writeRtf(from));
    return error->isEmpty();
}
