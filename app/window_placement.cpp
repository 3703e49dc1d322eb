/*
 * Works out a window's place by rectangle arithmetic alone: the caller passes the screen areas in,
 * and centring is left to dialog_placement.
 */
#include "app/window_placement.h"

#include "core/dialog_placement.h"

#include <algorithm>

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

} // namespace

QRect placeOnScreens(const QRect& asked, const QList<QRect>& availableAreas, QSize minimum) {
    const QRect wanted(asked.topLeft(), asked.size().expandedTo(minimum));
    if (availableAreas.isEmpty())
        return wanted;
    for (const QRect& area : availableAreas) {
        if (area.contains(wanted))
            return wanted;
    }
    QRect area = availableAreas.constFirst();
    qint64 best = 0;
    for (const QRect& a : availableAreas) {
        // Only a strictly larger overlap replaces the choice, so a tie keeps the earlier area and
        // no overlap keeps the first.
        if (const qint64 o = overlap(a, wanted); o > best) {
            best = o;
            area = a;
        }
    }
    // The minimum is applied last, so it wins over the area: 3000 asked on a 1920 wide area with
    // minimum 400 gives 1920, but with minimum 2000 it gives 2000.
    const int w = std::max(std::min(wanted.width(), area.width()), minimum.width());
    const int h = std::max(std::min(wanted.height(), area.height()), minimum.height());
    // Keep the top-left corner reachable even if the minimum exceeds the screen.
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - w));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - h));
    return QRect(x, y, w, h);
}

void centreOnMainWindow(QWidget& window, const QWidget& main) {
    dialog_placement::centreOver(window, main);
}
