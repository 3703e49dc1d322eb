/*
 * Watches one window and pulls it back when its frame leaves the screen's available area. The
 * event filter only schedules fit(), which measures the frame, gets a new client rectangle from
 * fitFrameInto and applies it.
 */
#include "app/frame_fit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr qint64 kWatchMs = 3000;

} // namespace

QRect fitFrameInto(const QRect& client, const QMargins& frame, const QRect& area, QSize minimum) {
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    // The minimum is applied last, so it wins over the room available and the result may still
    // overhang.
    const QSize size = client.size().boundedTo(room).expandedTo(minimum);
    QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    // right() is left + width - 1, hence the + 1. In an area 1920 wide from 0, an outer width of
    // 1008 at 1496 moves to 912. If the frame is wider than the area, the outer max keeps its left
    // edge visible.
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    return QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size);
}

FrameFitter::FrameFitter(QWidget& window) : QObject(&window), m_window(window) {
    window.installEventFilter(this);
}

bool FrameFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        m_sinceShown.start();
        // The zero delay lets the window finish handling the event before it is measured.
        QTimer::singleShot(0, this, &FrameFitter::fit);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The timer is invalid until the first showing, so earlier moves are ignored; each later
        // showing restarts the watch.
        if (m_sinceShown.isValid() && m_sinceShown.elapsed() < kWatchMs)
            QTimer::singleShot(0, this, &FrameFitter::fit);
        break;
    default:
        break;
    }
    return false;
}

void FrameFitter::fit() {
    if (m_fitting || !m_window.isVisible() || m_window.isMaximized() || m_window.isFullScreen())
        return;
    QScreen* screen = m_window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    if (area.contains(frame))
        return;
    const QRect client = m_window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    // resize() takes the client size but move() takes the frame's corner, so the margins are
    // subtracted again below.
    const QRect fitted = fitFrameInto(client, margins, area, m_window.minimumSize());
    m_fitting = true;
    m_window.resize(fitted.size());
    // Moved only when it must: window managers differ in where a moved window's frame goes.
    if (fitted.topLeft() != client.topLeft())
        m_window.move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
    m_fitting = false;
}
