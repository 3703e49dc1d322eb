#pragma once

#include <QString>
#include <QWidget>

// The control of that objectName inside a window; a test that names a missing control stops at
// once instead of crashing later on a null pointer.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}
