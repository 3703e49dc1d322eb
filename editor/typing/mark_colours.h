#pragma once

#include <QColor>

namespace typing {

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// The colour of the pair marks on a background: a blue at least 3:1 against it.
QColor markColour(const QColor& paper);

} // namespace typing
