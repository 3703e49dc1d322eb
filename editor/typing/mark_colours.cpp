#include "editor/typing/mark_colours.h"

#include <algorithm>
#include <cmath>

namespace typing {
namespace {

double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor markColour(const QColor& paper) {
    // From dark to light blue: the first that stands out enough, else the one that stands out
    // most (black or white).
    static const QColor kCandidates[] = {QColor(0x00, 0x40, 0xC0), QColor(0x80, 0xB0, 0xFF)};
    const bool lightPaper = luminance(paper) > 0.18;
    const QColor& choice = lightPaper ? kCandidates[0] : kCandidates[1];
    if (contrastRatio(choice, paper) >= 3.0)
        return choice;
    return lightPaper ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace typing
