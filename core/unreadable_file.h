#pragma once

#include <QString>

// A program file (a list, the notebook) that exists but could not be read or understood is kept:
// before the first write over it (writeFileAtomically) it is copied aside as "NAME.bad-DATE", or
// moved there when it cannot be read at all.
//
// Marks path and returns the words to add to the message that reports the failure, naming the
// file it will be kept as; empty when there is no such file.
QString keepUnreadableFile(const QString& path);

// For writeFileAtomically: puts a marked file aside. False (error set) when that failed: the
// write must not go over it.
bool putUnreadableFileAside(const QString& path, QString* error);
