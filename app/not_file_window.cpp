/*
 * Builds a small fixed-size tool dialog that asks what to do about a missing file, with two
 * buttons whose answers come back as the dialog's result code. A half-second timer toggles the
 * STOP sign; showEvent starts it and hideEvent stops it, so the blinking follows the window's
 * visibility and the same object can be shown again.
 */
#include "app/not_file_window.h"

#include "core/program_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class StopSign : public QWidget {
public:
    explicit StopSign(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Shape1"));
        setFixedSize(49, 49);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::red, 2, Qt::DotLine);
        p.setPen(pen);
        // The inset keeps the 2 px pen inside the widget: the outline runs from 1.5 to 47.5 in the
        // 49 px square, so its stroke covers 0.5 to 48.5.
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 10, 10);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::red);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("STOP"));
    }
};

} // namespace

NotFileWindow::NotFileWindow(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TNotFile1"));
    setWindowTitle(tr("Файл отсутствует!"));
    setFixedSize(338, 76);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);

    m_sign = new StopSign(this);
    auto* text = new QLabel(tr("Файл предыдущего открытия не был найден. Вы можете найти его, "
                               "либо создать новый."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);

    auto* find = new QPushButton(tr("Найти"), this);
    find->setObjectName(QStringLiteral("Button1"));
    find->setFixedSize(90, 22);
    QFont bold = find->font();
    bold.setBold(true);
    find->setFont(bold);
    auto* create = new QPushButton(tr("Создать новый"), this);
    create->setObjectName(QStringLiteral("Button2"));
    create->setFixedSize(90, 22);
    // done() hides the dialog and hands Find (1) or CreateNew (2) to whoever ran it; closing it by
    // the title bar rejects it, and QDialog's Rejected is 0, the same as Closed.
    connect(find, &QPushButton::clicked, this, [this] { done(Find); });
    connect(create, &QPushButton::clicked, this, [this] { done(CreateNew); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(create);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(text, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_sign, 0, Qt::AlignTop);
    layout->addLayout(right, 1);

    m_blink = new QTimer(this);
    m_blink->setObjectName(QStringLiteral("Timer1"));
    m_blink->setInterval(500);
    connect(m_blink, &QTimer::timeout, this, [this] { m_sign->setVisible(!m_sign->isVisible()); });
}

bool NotFileWindow::isBlinking() const {
    return m_blink->isActive();
}

void NotFileWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The last showing may have ended while the sign was in its hidden half, so each new one
    // begins with it visible.
    m_sign->show();
    m_blink->start();
}

void NotFileWindow::hideEvent(QHideEvent* event) {
    m_blink->stop();
    QDialog::hideEvent(event);
}
