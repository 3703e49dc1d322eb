#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// The client rectangle that puts a window whose frame adds `frame` wholly inside `area`: moved
// in first, then made smaller (never below `minimum`) where it is larger than the area.
QRect fitFrameInto(const QRect& client, const QMargins& frame, const QRect& area, QSize minimum);

// Keeps a newly shown window, frame and all, on its screen's available area. The window
// manager adds the frame (and may move the window) only after the window is mapped, and a size
// saved at another scale may not fit at this one, so the window is checked at its showing and
// at each move or resize in its first seconds; after that the user's own moves are left alone.
class FrameFitter : public QObject {
    Q_OBJECT

public:
    explicit FrameFitter(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget& m_window;
    QElapsedTimer m_sinceShown;
    bool m_fitting = false;
};
