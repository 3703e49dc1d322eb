#include "core/unreadable_file.h"

#include "core/file_read.h"
#include "core/file_save.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

namespace {

QMutex& lock() {
    static QMutex m;
    return m;
}

// Marked path -> the name it is kept as.
QHash<QString, QString>& marked() {
    static QHash<QString, QString> m;
    return m;
}

QString keyOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QString keepUnreadableFile(const QString& path) {
    struct stat st;
    // Only a regular file holds a list; anything else in its place is no one's data.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    QString aside = path + QStringLiteral(".bad-") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (int n = 2; QFileInfo::exists(aside + (n > 2 ? QString::number(n) : QString())); ++n)
        if (n > 99)
            break;
    {
        QMutexLocker locked(&lock());
        marked().insert(keyOf(path), aside);
    }
    return QCoreApplication::translate("UnreadableFile",
                                       "; перед первой записью в него он будет сохранён как %1")
        .arg(QDir::toNativeSeparators(aside));
}

bool putUnreadableFileAside(const QString& path, QString* error) {
    QString aside;
    {
        QMutexLocker locked(&lock());
        const auto it = marked().constFind(keyOf(path));
        if (it == marked().constEnd())
            return true;
        aside = *it;
    }
    const QByteArray from = QFile::encodeName(path);
    struct stat st;
    bool kept = ::lstat(from.constData(), &st) != 0; // gone meanwhile: nothing to keep
    if (!kept && S_ISREG(st.st_mode)) {
        const FileRead read = readWholeFile(path);
        kept = read.ok && replaceFileByRename(aside, read.bytes).isEmpty();
    }
    if (!kept)
        kept = ::rename(from.constData(), QFile::encodeName(aside).constData()) == 0;
    if (!kept) {
        *error = QCoreApplication::translate("UnreadableFile",
                                             "прежний файл не сохранён как %1; он не заменён")
                     .arg(QDir::toNativeSeparators(aside));
        return false;
    }
    QMutexLocker locked(&lock());
    marked().remove(keyOf(path));
    return true;
}
