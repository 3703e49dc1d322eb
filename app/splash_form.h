#pragma once

#include <QWidget>

// The borderless start-up picture.
class SplashForm : public QWidget {
    Q_OBJECT

public:
    SplashForm();

    // Shows the splash for up to timeoutMs, processing events, and returns early when it is
    // hidden.
    void showFor(int timeoutMs);

protected:
    void paintEvent(QPaintEvent* event) override;
};
