#pragma once

#include <QByteArray>
#include <QString>

// Saves a user's file so that it stays the same file: same owner, group, mode and hard links.
//
// Where that is safe the bytes go to a temporary file beside it, which then replaces the file in
// one rename (a reader never sees half a file; a failed write leaves the old file). Where a rename
// would change the file's identity (its folder is not writable, it has more than one hard link,
// or its owner or group could not be given to a new file) the bytes are written into the existing
// file instead, after a complete copy of the old bytes beside it or in backupFolder (when there is
// room), which is removed after success and used to put the old bytes back after a failure.
// A symbolic link is written through to its target. A file that nobody may write is refused.
//
// Returns an empty string on success, else why not (a full disk is said as such).
QString saveFileKeepingIdentity(const QString& path, const QByteArray& bytes,
                                const QString& backupFolder = QString());

// What the save will do with an existing file, for tests and messages.
enum class SaveMethod { Replace, InPlace, Refuse };
SaveMethod saveMethodFor(const QString& path);
