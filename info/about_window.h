#pragma once

#include <QDialog>

class LinkLabel;
class QLabel;
class QSvgRenderer;
class WrappedNameLabel;

// "О программе!" (TAbout): a borderless 360 x 200 window over a stretched picture. Clicks close
// it, except on the two links, which open their address and leave it open.
class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget* parent = nullptr);

    // Every showing: the owner's name from the options dialog's user-name field.
    void prepareShowing(const QString& userName);

    WrappedNameLabel* userNameLabel() const { return m_userName; }
    LinkLabel* siteLink() const { return m_site; }
    LinkLabel* mailLink() const { return m_mail; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* addLine(const char* name, const QString& text, const QRect& place);

    QSvgRenderer* m_background = nullptr;
    WrappedNameLabel* m_userName = nullptr;
    LinkLabel* m_site = nullptr;
    LinkLabel* m_mail = nullptr;
};
