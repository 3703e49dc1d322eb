#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file with bytes in one step (write a temporary file, flush, rename), so a reader
// never sees half a file and a failed write leaves the old file as it was. Returns the error
// text, or an empty string on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);
