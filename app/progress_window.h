#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

// The bare progress bar that long line-by-line text operations show.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* mainWindow);

    void showProgress();
    void setMaximum(int count);
    void setPosition(int value);
    void closeProgress();

    QProgressBar* bar() const { return m_bar; }

private:
    QWidget* m_main;
    QProgressBar* m_bar;
    QElapsedTimer m_sinceRepaint;
};
