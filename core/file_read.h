#pragma once

#include <QByteArray>
#include <QString>

// A whole file read at once; on failure, why (the file system's own words). Only regular files
// are read: a FIFO or a device would block or never end.
struct FileRead {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

FileRead readWholeFile(const QString& path);
