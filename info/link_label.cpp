/*
 * Turns a plain text label into a clickable link. A left press switches the text to navy; the
 * release switches it back and, if the pointer is still inside the label, opens the target and
 * then emits opened. The pressed flag ties the two mouse handlers together, while the context menu
 * is built once in the constructor and belongs to the label.
 */
#include "info/link_label.h"

#include "platform/desktop.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QUrl target, QWidget* parent)
    : QLabel(text, parent), m_target(std::move(target)) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    m_normal = palette().color(QPalette::WindowText);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("LinkMenu"));
    QAction* copy = m_menu->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("CopyLink"));
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(this->text()); });
}

void LinkLabel::setPressedLook(bool pressed) {
    // Only the change from released to pressed saves the normal colour. Saving it again while
    // already pressed would record navy as normal, and the release could not restore the real one.
    if (!m_pressed && pressed)
        m_normal = palette().color(QPalette::WindowText);
    m_pressed = pressed;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pressed ? QColor(0, 0, 128) : m_normal);
    setPalette(pal);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the press does not reach the window, which closes on clicks elsewhere.
    event->accept();
    if (event->button() == Qt::LeftButton)
        setPressedLook(true);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    setPressedLook(false);
    // A release dragged off the label has already restored the colour but opens nothing.
    if (rect().contains(event->position().toPoint())) {
        desktopOpener().open(m_target);
        emit opened(m_target);
    }
}

void LinkLabel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    m_menu->popup(event->globalPos());
}
