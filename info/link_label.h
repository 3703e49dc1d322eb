#pragma once

#include <QLabel>
#include <QUrl>

class QMenu;

// A label that opens an address: hand cursor, navy while the left button is held on it, and a
// context menu whose single item "Copy" puts the shown text on the clipboard.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& text, QUrl target, QWidget* parent = nullptr);

    const QUrl& target() const { return m_target; }
    QMenu* contextMenu() const { return m_menu; }
    bool isPressed() const { return m_pressed; }

signals:
    // A completed left click: the address was handed to the desktop.
    void opened(const QUrl& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setPressedLook(bool pressed);

    QUrl m_target;
    QMenu* m_menu = nullptr;
    QColor m_normal;
    bool m_pressed = false;
};
