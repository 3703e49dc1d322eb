#pragma once

#include <QString>
#include <QStringList>

// Switching the keyboard layout by its Windows-style eight-digit identifier ("00000419"
// Russian, "00000409" English (US)). On X11 this locks the XKB group whose name matches; where
// that is not possible (no such group, Wayland, offscreen) nothing happens.
namespace keyboard_layout {

// The index of the group in groupNames (XKB group names, e.g. "English (US)", "Russian") that
// stands for the layout; -1 when none does or the identifier is unknown. An exact name wins over
// a variant of it ("Russian (phonetic)").
int groupForLayout(const QStringList& groupNames, const QString& layoutId);

// Makes the layout the active one at once; false when it could not be done.
bool activate(const QString& layoutId);

} // namespace keyboard_layout
