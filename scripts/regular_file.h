#pragma once

#include "core/file_read.h"

// readWholeFile for a file that must be a regular one: anything else (a folder, a pipe that would
// block the read, a device) fails with a reason instead of being opened.
FileRead readRegularFile(const QString& path);
