#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file with bytes in one step (write a temporary file, flush, sync, rename), so a
// reader never sees half a file and a failed write leaves the old file as it was. Returns the error
// text, or an empty string on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// Told the path of every write above before it happens (tests count writes of one file).
using AtomicWriteObserver = std::function<void(const QString& path)>;
void setAtomicWriteObserver(AtomicWriteObserver observer);
