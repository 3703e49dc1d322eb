#pragma once

#include "core/text_encoding.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// An unsaved document's text as kept in the "Recovery" folder of the program folder, so that a
// crash or kill loses at most the typing since the last write.
struct RecoveryRecord {
    QString documentPath; // empty for an untitled document
    QString documentName; // status panel 0 at the time
    text_encoding::TextEncoding encoding;
    QDateTime time;
    QString text; // the editor's text

    bool operator==(const RecoveryRecord&) const = default;
};

namespace recovery_format {
// A header of percent-encoded fields, an empty line, then the text as UTF-8 (lossless whatever
// the document's encoding).
QByteArray encode(const RecoveryRecord& record);
std::optional<RecoveryRecord> decode(const QByteArray& bytes);
} // namespace recovery_format

// The recovery file of one running copy of the program ("<process id>.rec"; several copies may
// run at once) and the files that copies no longer running left behind.
class RecoveryStore {
public:
    RecoveryStore(QString folder, qint64 processId);

    const QString& folder() const { return m_folder; }
    QString filePath() const;
    bool exists() const;

    // Atomically; the folder is created when missing. Returns an error text, or empty.
    QString write(const RecoveryRecord& record);
    void remove();

    struct Found {
        QString file;
        RecoveryRecord record;
    };
    // Newest first; files of copies still running and files that do not parse are left out.
    QList<Found> leftBehind() const;
    // Makes a left-behind file this copy's own (it then goes on being kept or removed as ours).
    bool adopt(const QString& file);

private:
    QString m_folder;
    qint64 m_processId;
};
