#include "app/hint_controller.h"

#include "core/program_colours.h"
#include "platform/compositor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int kBalloonWidth = 250;
constexpr int kTail = 12;
constexpr int kRadius = 18;

// The balloon's shape: a rounded body and a tail from its lower edge down to the control; the
// shadow is the same shape moved by a few pixels.
constexpr int kShadow = 3;

class Balloon : public QWidget {
public:
    // Translucent where a compositor shows what lies beneath its corners; elsewhere those pixels
    // would be black, so the window is cut to its shape instead.
    explicit Balloon(bool translucent)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          m_translucent(translucent) {
        setObjectName(QStringLiteral("DanHint1"));
        setProperty("translucent", translucent);
        if (translucent)
            setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        f.setItalic(true);
        setFont(f);
    }

    void setText(const QString& text) {
        m_text = text;
        QFontMetrics fm(font());
        const QRect r =
            fm.boundingRect(QRect(0, 0, kBalloonWidth - 2 * kRadius, 1000), Qt::TextWordWrap, text);
        setFixedSize(kBalloonWidth + 4, r.height() + 24 + kTail + 4);
        reshape();
    }
    const QString& text() const { return m_text; }
    bool translucent() const { return m_translucent; }

    // Where the tail's tip touches down, from the balloon's left edge: the control's middle,
    // also when the balloon had to be pushed back onto the screen.
    void setTailTipX(int x) {
        m_tailTipX = qBound(kRadius + 30, x, kBalloonWidth - 20);
        setProperty("tailTipX", m_tailTipX);
        reshape();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = bodyRect();
        const QPainterPath path = outline();
        p.translate(kShadow, kShadow);
        p.fillPath(path, QColor(192, 192, 192)); // shadow
        p.translate(-kShadow, -kShadow);
        p.fillPath(path, twcolors::kDialogBackground);
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawPath(path);
        p.setPen(twcolors::kGreyText);
        p.drawText(body.adjusted(kRadius, 10, -kRadius, -10), Qt::TextWordWrap | Qt::AlignCenter,
                   m_text);
    }

private:
    QRectF bodyRect() const { return QRectF(0, 0, kBalloonWidth, height() - kTail - 4); }

    QPainterPath outline() const {
        const QRectF body = bodyRect();
        // The tail points down and to the right, at the control.
        QPainterPath path;
        path.addRoundedRect(body, kRadius, kRadius);
        QPainterPath tail;
        tail.moveTo(m_tailTipX - 30, body.bottom() - 1);
        tail.lineTo(m_tailTipX, body.bottom() + kTail);
        tail.lineTo(m_tailTipX - 10, body.bottom() - 1);
        tail.closeSubpath();
        return path.united(tail);
    }

    // Without translucency the window keeps only the pixels of the balloon and its shadow.
    void reshape() {
        if (m_translucent)
            return;
        const QRegion shape(outline().toFillPolygon().toPolygon(), Qt::WindingFill);
        setMask(shape.united(shape.translated(kShadow, kShadow)));
    }

    QString m_text;
    int m_tailTipX = kBalloonWidth - 20;
    bool m_translucent;
};

} // namespace

HintController::HintController(QWidget* window)
    : QObject(window), m_window(window), m_delay(new QTimer(this)) {
    m_delay->setSingleShot(true);
    m_delay->setInterval(1500);
    connect(m_delay, &QTimer::timeout, this, &HintController::showBalloon);
    qApp->installEventFilter(this);
}

HintController::~HintController() {
    delete m_balloon;
}

QWidget* HintController::balloon() const {
    return m_balloon;
}

bool HintController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ToolTip && type != QEvent::Leave && type != QEvent::MouseButtonPress &&
        type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    if (type != QEvent::ToolTip) {
        if (widget == m_target || type == QEvent::Hide)
            hideBalloon();
        return false;
    }
    if (!m_shown)
        return true; // swallowed: no tool-tips at all
    if (!m_balloons)
        return false; // Qt's own tool-tip
    auto* help = static_cast<QHelpEvent*>(event);
    Q_UNUSED(help);
    if (widget->toolTip().isEmpty())
        return false;
    if (m_target != widget || (m_balloon && !m_balloon->isVisible())) {
        m_target = widget;
        m_text = widget->toolTip();
        if (Qt::mightBeRichText(m_text))
            m_text = QTextDocumentFragment::fromHtml(m_text).toPlainText();
        m_delay->start();
    }
    return true;
}

void HintController::showBalloon() {
    if (!m_target || !m_target->isVisible())
        return;
    if (!m_target->rect().contains(m_target->mapFromGlobal(QCursor::pos())))
        return;
    // A compositor may have started or stopped since the last balloon.
    const bool translucent = compositorRunning();
    if (m_balloon && static_cast<Balloon*>(m_balloon)->translucent() != translucent) {
        delete m_balloon;
        m_balloon = nullptr;
    }
    if (!m_balloon)
        m_balloon = new Balloon(translucent);
    auto* b = static_cast<Balloon*>(m_balloon);
    b->setText(m_text);
    const QPoint tip = m_target->mapToGlobal(QPoint(m_target->width() / 2, 0));
    QPoint topLeft(tip.x() - (kBalloonWidth - 20), tip.y() - b->height());
    if (QScreen* screen = m_target->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(qBound(area.left(), topLeft.x(), area.right() - b->width()));
        topLeft.setY(qMax(area.top(), topLeft.y()));
    }
    b->setTailTipX(tip.x() - topLeft.x());
    b->move(topLeft);
    b->show();
}

void HintController::hideBalloon() {
    m_delay->stop();
    m_target.clear();
    if (m_balloon)
        m_balloon->hide();
}
