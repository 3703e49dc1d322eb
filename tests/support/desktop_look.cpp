/*
 * Puts the whole application into one of three fixed looks. The environment is asked first, then
 * the name is compared exactly, and style and palette are set together, so a palette from an
 * earlier call does not linger under a new style.
 */
#include "tests/support/desktop_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

QString testLook(const QString& fallback) {
    // The fallback counts only when the variable is unset; one set to an empty string gives an
    // empty name.
    return qEnvironmentVariable("TW_LOOK", fallback);
}

bool applyTestLook(const QString& fallback) {
    const QString look = testLook(fallback);
    if (look == QLatin1String("dark-style")) {
        QStyle* style = QStyleFactory::create(QStringLiteral("Adwaita-Dark"));
        // The factory gives null when no installed plugin offers the style; the application is
        // still unchanged here.
        if (!style)
            return false;
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
        return true;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (look == QLatin1String("dark-palette"))
        QApplication::setPalette(darkDesktopPalette());
    else
        QApplication::setPalette(QApplication::style()->standardPalette());
    // An unknown name gets Fusion with its standard palette as well, yet the result is false.
    return look == QLatin1String("dark-palette") || look == QLatin1String("light");
}

QPalette darkDesktopPalette() {
    const QColor window(0x35, 0x35, 0x35);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    // setColor without a group fills the disabled group too, so the greys have to come after the
    // whites above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
    return p;
}
