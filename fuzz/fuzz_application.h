#pragma once

#include <QGuiApplication>

#include <cstdlib>

// Fonts in text formats and Qt's image readers want a GUI application; the offscreen platform
// needs no display. Made once, on the first input.
inline void ensureApplication() {
    static const QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
