#pragma once

#include <QCheckBox>

// A check box whose caption wraps over as many lines as its width needs (QCheckBox keeps one
// line). The caption stays the plain text().
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappingCheckBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int textIndent() const;
    QRect textRect(int width) const;
};
