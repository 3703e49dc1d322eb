#include "app/progress_window.h"

#include "core/program_colours.h"

#include <QCoreApplication>
#include <QProgressBar>

ProgressWindow::ProgressWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_main(mainWindow), m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("TProgr"));
    setFixedSize(185, 17);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(0, 0, 185, 17);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
}

void ProgressWindow::showProgress() {
    if (m_main) {
        const QPoint centre = m_main->frameGeometry().center();
        move(centre - QPoint(width() / 2, height() / 2));
    }
    m_bar->setValue(0);
    m_sinceRepaint.invalidate();
    show();
    raise();
    // The bar is drawn between steps of a loop that does not return to the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setMaximum(int count) {
    m_bar->setMaximum(qMax(count, 0));
}

void ProgressWindow::setPosition(int value) {
    m_bar->setValue(qBound(m_bar->minimum(), value, m_bar->maximum()));
    // Called once per line: repaint a few times a second, not a million times for a big file.
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= 40) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceRepaint.restart();
    }
}

void ProgressWindow::closeProgress() {
    hide();
}
