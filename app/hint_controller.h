#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// Tool-tips of one window: off, plain, or drawn as balloons (pointing down-right at the
// control, shown after a pause).
class HintController : public QObject {
    Q_OBJECT

public:
    explicit HintController(QWidget* window);
    ~HintController() override;

    void setHintsShown(bool on) { m_shown = on; }
    bool hintsShown() const { return m_shown; }
    void setBalloons(bool on) { m_balloons = on; }
    bool balloons() const { return m_balloons; }

    QWidget* balloon() const; // the balloon window, for tests

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBalloon();
    void hideBalloon();

    QWidget* m_window;
    bool m_shown = true;
    bool m_balloons = true;
    QPointer<QWidget> m_target;
    QString m_text;
    QTimer* m_delay;
    QWidget* m_balloon = nullptr;
};
