#pragma once

#include <QFont>
#include <QString>

// The code editors draw in a fixed-pitch face whatever fonts the machine has: a family asked for
// by name ("Courier New" is rarely installed on Linux) may be replaced by fontconfig with a
// proportional one.
namespace editor_font {

// True when the font as it is actually resolved gives every character the same advance.
bool isFixedPitch(const QFont& font);

// The family to hand the editor: `wanted` when it resolves to a fixed-pitch face, else the
// fixed-pitch face its style hint finds, the system's fixed font, the "monospace" alias, or any
// installed fixed-pitch family, in that order; `wanted` itself when the machine has none.
QString fixedPitchFamily(const QString& wanted);

} // namespace editor_font
