#include "core/dialog_placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace dialog_placement {

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// The window manager's frame around a window, as far as it is known yet.
QMargins frameMargins(const QWidget& w) {
    if (const QWindow* handle = w.windowHandle(); handle && handle->isVisible())
        return handle->frameMargins();
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

QRect frameRect(const QWidget& w) {
    return w.geometry().marginsAdded(frameMargins(w));
}

// The size the window is shown with: Qt sizes a window nobody resized from its layout, and
// never below the layout's minimum.
QSize shownSize(QWidget& window) {
    if (window.isVisible())
        return window.size();
    if (QLayout* layout = window.layout())
        layout->activate();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    return window.size().expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
}

void place(QWidget& window, const QWidget& owner) {
    QMargins frame = frameMargins(window);
    if (frame.isNull())
        frame = frameMargins(owner);
    const QSize size = shownSize(window).grownBy(frame);
    const QRect placed = centredFrame(size, frameRect(owner), availableAreas());
    // move() places the frame's top-left corner.
    const QPoint now = window.isVisible() ? frameRect(window).topLeft() : window.pos();
    if (now != placed.topLeft() || !window.testAttribute(Qt::WA_Moved))
        window.move(placed.topLeft());
}

// Places the window again while its size and frame settle: as it is shown (a message box sizes
// itself then), and for a moment after, until the window manager has framed it and the owner.
// No event tells of a frame arriving, so it looks a few times; later moves are the user's.
class Follower : public QObject {
public:
    static constexpr const char* kName = "DialogPlacementFollower";

    Follower(QWidget& window, const QWidget& owner)
        : QObject(&window), m_window(&window), m_owner(&owner) {
        setObjectName(QLatin1String(kName));
        m_timer.setInterval(kLookMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_window->isVisible() || m_clock.elapsed() > kSettleMs) {
                m_timer.stop();
                m_armed = false;
            } else {
                placeAgain();
            }
        });
        window.installEventFilter(this);
    }

    void restart(const QWidget& owner) {
        m_owner = &owner;
        m_armed = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            m_clock.start();
            m_timer.start();
            break;
        case QEvent::Resize:
            if (m_armed)
                placeAgain();
            break;
        case QEvent::Hide:
            m_timer.stop();
            m_armed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kLookMs = 25;
    static constexpr int kSettleMs = 1000;

    void placeAgain() {
        if (m_placing || !m_owner)
            return;
        m_placing = true;
        place(*m_window, *m_owner);
        m_placing = false;
    }

    QWidget* m_window;
    QPointer<const QWidget> m_owner;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_armed = true; // from being placed until its size and frame have settled
    bool m_placing = false;
};

} // namespace

QRect centredFrame(QSize frameSize, const QRect& over, const QList<QRect>& availableAreas) {
    QRect r(QPoint(over.left() + (over.width() - frameSize.width()) / 2,
                   over.top() + (over.height() - frameSize.height()) / 2),
            frameSize);
    if (availableAreas.isEmpty())
        return r;
    QRect area = availableAreas.constFirst();
    qint64 best = 0;
    for (const QRect& a : availableAreas) {
        if (const qint64 o = overlap(a, r); o > best) {
            best = o;
            area = a;
        }
    }
    // Kept on the area; a window larger than it keeps its top-left corner reachable.
    const int x = std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width()));
    const int y = std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height()));
    r.moveTopLeft(QPoint(x, y));
    return r;
}

void centreOver(QWidget& window, const QWidget& owner) {
    const QWidget& ownerWindow = *owner.window();
    if (&ownerWindow == &window)
        return;
    place(window, ownerWindow);
    if (QObject* follower =
            window.findChild<QObject*>(QLatin1String(Follower::kName), Qt::FindDirectChildrenOnly))
        static_cast<Follower*>(follower)->restart(ownerWindow);
    else
        new Follower(window, ownerWindow);
}

} // namespace dialog_placement
