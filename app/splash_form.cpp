/*
 * Paints the start-up picture entirely in code and keeps it up for a limited time. showFor blocks
 * its caller but pumps events itself, because the program's event loop is not running yet; that
 * lets the window paint and lets whatever hides it end the wait early.
 */
#include "app/splash_form.h"

#include "core/program_colours.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>

SplashForm::SplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TSplashForm"));
    setFixedSize(350, 200);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a primary screen the window is not moved. The centre of the 350 x 200 rectangle is
    // (174, 99) in whole pixels, and subtracting it centres the window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashForm::showFor(int timeoutMs) {
    show();
    QElapsedTimer t0;
    t0.start();
    while (t0.elapsed() < timeoutMs) {
        QThread::yieldCurrentThread();
        // Handles pending events for at most 20 ms at a time, so the deadline above is looked at
        // again soon.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!isVisible())
            break;
        // Without this pause the loop would keep a processor core busy.
        QThread::msleep(1);
    }
}

void SplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), twcolors::kDialogBackground);

    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x1f, 0x3b, 0x73));
    band.setColorAt(1, QColor(0x3f, 0x7f, 0xbf));
    p.fillRect(QRect(0, 0, width(), 120), band);

    // A large angle-bracket mark, the editor's subject.
    QFont mark(QStringLiteral("DejaVu Sans Mono"));
    mark.setPixelSize(64);
    mark.setBold(true);
    p.setFont(mark);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(QRect(180, 20, 170, 100), Qt::AlignCenter, QStringLiteral("</>"));

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 30, 320, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tagwrighter"));
    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(13);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(0xdd, 0xe6, 0xf5));
    p.drawText(QRect(22, 72, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, tr("редактор HTML-кода"));

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRect(20, 135, 310, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("MIRDAX Tagwrighter v.1.0"));
    p.drawText(QRect(20, 160, 310, 20), Qt::AlignLeft | Qt::AlignVCenter, tr("Загрузка..."));
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
    // One pixel less in each direction, 349 x 199, keeps the right and lower lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
