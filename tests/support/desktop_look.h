#pragma once

#include <QPalette>
#include <QString>

// The desktop look a test runs under, named by the environment variable TW_LOOK:
//   "light"         Fusion with its own light palette
//   "dark-palette"  Fusion with a dark desktop palette
//   "dark-style"    the Adwaita-Dark style (package adwaita-qt6), as QT_STYLE_OVERRIDE gives it
// Sets the application's style and palette; returns false when the look cannot be had here.
bool applyTestLook(const QString& fallback);
QString testLook(const QString& fallback);

QPalette darkDesktopPalette();
