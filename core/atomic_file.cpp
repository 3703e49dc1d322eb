/*
 * Tells the one shared observer, if set, then runs putUnreadableFileAside; a failure there returns
 * its error before replaceFileByRename is reached.
 */
#include "core/atomic_file.h"

#include "core/file_save.h"
#include "core/unreadable_file.h"

namespace {

AtomicWriteObserver& observer() {
    static AtomicWriteObserver o;
    return o;
}

} // namespace

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (observer())
        observer()(path);
    QString error;
    if (!putUnreadableFileAside(path, &error))
        return error;
    return replaceFileByRename(path, bytes);
}

void setAtomicWriteObserver(AtomicWriteObserver o) {
    observer() = std::move(o);
}
