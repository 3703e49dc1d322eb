/*
 * Turns a document's unsaved text into a recovery file and back, and looks after one such file per
 * process in a shared folder. write() encodes a record and hands it to an atomic write;
 * leftBehind() goes the other way, skipping files whose process is alive and decoding the rest.
 * adopt() renames a file to this process's name, after which write() and remove() act on it. The
 * process id in the name is what ties a file to its owner.
 */
#include "documents/recovery_store.h"

#include "core/atomic_file.h"
#include "core/file_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <signal.h>

namespace recovery_format {
namespace {

constexpr char kMagic[] = "Tagwrighter recovery 1";

QByteArray encodingName(text_encoding::TextEncoding e) {
    return e.isUtf8() ? (e.hasBom ? "UTF-8 BOM" : "UTF-8") : "Windows-1251";
}

} // namespace

QByteArray encode(const RecoveryRecord& r) {
    QByteArray out = kMagic;
    // Percent-encoding turns a line break in a path or name into %0A, so the first empty line ends
    // the header and the text may hold empty lines of its own.
    out += "\npath: " + r.documentPath.toUtf8().toPercentEncoding();
    out += "\nname: " + r.documentName.toUtf8().toPercentEncoding();
    out += "\nencoding: " + encodingName(r.encoding);
    out += "\ntime: " + r.time.toUTC().toString(Qt::ISODateWithMs).toLatin1();
    out += "\n\n";
    out += r.text.toUtf8();
    return out;
}

std::optional<RecoveryRecord> decode(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.value(0) != kMagic)
        return std::nullopt;
    RecoveryRecord r;
    bool haveEncoding = false;
    // Fields may come in any order, and an unknown key is passed over if its line has a colon and
    // a space. For a repeated key the last value counts.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return std::nullopt;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "path") {
            r.documentPath = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        } else if (key == "name") {
            r.documentName = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        } else if (key == "encoding") {
            haveEncoding = true;
            if (value == "UTF-8")
                r.encoding = {text_encoding::Encoding::Utf8, false};
            else if (value == "UTF-8 BOM")
                r.encoding = {text_encoding::Encoding::Utf8, true};
            else if (value == "Windows-1251")
                r.encoding = {};
            else
                return std::nullopt;
        } else if (key == "time") {
            r.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            if (!r.time.isValid())
                return std::nullopt;
        }
    }
    // Path and name may be missing and stay empty. A default encoding already means Windows-1251,
    // so only the flag can tell that the field was absent.
    if (!haveEncoding || !r.time.isValid())
        return std::nullopt;
    r.text = QString::fromUtf8(bytes.mid(end + 2));
    return r;
}

} // namespace recovery_format

RecoveryStore::RecoveryStore(QString folder, qint64 processId)
    : m_folder(std::move(folder)), m_processId(processId) {}

QString RecoveryStore::filePath() const {
    return QDir(m_folder).filePath(QString::number(m_processId) + QStringLiteral(".rec"));
}

bool RecoveryStore::exists() const {
    return QFileInfo::exists(filePath());
}

QString RecoveryStore::write(const RecoveryRecord& record) {
    if (!QDir().mkpath(m_folder))
        return QCoreApplication::translate("RecoveryStore", "папка %1 не создаётся")
            .arg(QDir::toNativeSeparators(m_folder));
    return writeFileAtomically(filePath(), recovery_format::encode(record));
}

void RecoveryStore::remove() {
    QFile::remove(filePath());
}

QList<RecoveryStore::Found> RecoveryStore::leftBehind() const {
    QList<Found> found;
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({QStringLiteral("*.rec")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        bool numeric = false;
        // "4711.rec" gives 4711, while "notes.rec" is no number and is skipped. Signal 0 below
        // delivers nothing: success or EPERM (another user's process) means the process exists.
        // Zero and negative ids are not probed, as kill() takes them for process groups.
        const qint64 pid = info.completeBaseName().toLongLong(&numeric);
        if (!numeric || pid == m_processId)
            continue;
        // A copy still running keeps its own file.
        if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        const FileRead read = readWholeFile(info.filePath());
        if (!read.ok)
            continue;
        if (std::optional<RecoveryRecord> record = recovery_format::decode(read.bytes))
            found.append({info.filePath(), std::move(*record)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.record.time > b.record.time; });
    return found;
}

// QFile::rename does not replace an existing file, so this process's own file has to go first.
bool RecoveryStore::adopt(const QString& file) {
    QFile::remove(filePath());
    return QFile::rename(file, filePath());
}
