#pragma once

#include <QString>

// The Strings library's RemSpace for one line: runs of spaces collapsed to one. The library is
// bound when the program is loaded, so the editor does not start without it.
QString remSpace(const QString& line);
