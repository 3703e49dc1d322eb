#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Saves a user's file so that it stays the same file: same owner, group, mode and hard links.
//
// Where that is safe the bytes go to a temporary file beside it (".NAME.XXXXXX.tw-tmp", locked
// while it is written), which then replaces the file in one rename (a reader never sees half a
// file; a failed write leaves the old file). Where a rename would change the file's identity (its
// folder is not writable, it has more than one hard link, or its owner or group could not be given
// to a new file) the bytes are written into the existing file instead. Before the file is touched
// a complete, synced copy of the old bytes (".NAME.XXXXXX.tw-copy") and a small record naming the
// file and the copy (".NAME.XXXXXX.tw-save") are written in backupFolder, or beside the file when
// no backupFolder is given; both go once the file is written. A save killed half way leaves the
// record, so the next start (interruptedSaves on backupFolder) or the next open of the file
// (interruptedSavesOf) can offer the old bytes back. Without room for the copy the save is refused.
// A symbolic link is written through to its target. A file that nobody may write is refused.
// Each save first removes stale temporaries of the same file that no running save holds.
//
// Returns an empty string on success, else why not (a full disk is said as such).
QString saveFileKeepingIdentity(const QString& path, const QByteArray& bytes,
                                const QString& backupFolder = QString());

// Replaces path by a new file in one rename (same temporaries as above), for the program's own
// files. Returns an empty string on success, else why not.
QString replaceFileByRename(const QString& path, const QByteArray& bytes);

// What the save will do with an existing file, for tests and messages.
enum class SaveMethod { Replace, InPlace, Refuse };
SaveMethod saveMethodFor(const QString& path);

// An in-place save that did not finish: the file may hold neither its old nor its new bytes.
struct InterruptedSave {
    QString target; // the file that was being saved
    QString copy;   // its old bytes
    QString record;
};

// Records left in folder by saves that did not finish, whatever their outcome; those whose file
// holds its old or its new bytes are tidied away silently and not returned.
QList<InterruptedSave> interruptedSaves(const QString& folder);
// The same for one file: records in backupFolder naming it and records beside it.
QList<InterruptedSave> interruptedSavesOf(const QString& path, const QString& backupFolder);
// Puts the copy's bytes back into the file, byte for byte, and then removes copy and record.
// Returns an empty string on success, else why not (copy and record are then kept).
QString restoreInterruptedSave(const InterruptedSave& save);
// Gives the copy up: removes copy and record.
void discardInterruptedSave(const InterruptedSave& save);

// Moments of a save at which a test may stop the process (kill harness); no effect otherwise.
enum class SaveStep {
    TemporaryWritten, // rename path: the new file is complete, not yet renamed
    CopyWritten,      // in place: copy and record are synced, the file is untouched
    MidWrite,         // in place: half of the new bytes are written over the old ones
    BeforeTruncate,   // in place: all new bytes written, the file not yet cut to their length
    Written,          // in place: the file is complete and synced, copy and record still there
};
using SaveStepHook = void (*)(SaveStep);
void setSaveStepHook(SaveStepHook hook);
