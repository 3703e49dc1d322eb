#pragma once

#include <QColor>

// Window colours given as the platform's 0x00BBGGRR integers, kept here under one name each.
namespace twcolors {
inline const QColor kMainBackground{247, 247, 247};   // 16250871
inline const QColor kDialogBackground{245, 245, 245}; // 16119285
} // namespace twcolors
