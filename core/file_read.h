#pragma once

#include <QByteArray>
#include <QString>

// A whole file read at once; on failure, why (the file system's own words).
struct FileRead {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

FileRead readWholeFile(const QString& path);
