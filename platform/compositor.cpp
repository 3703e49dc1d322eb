#include "platform/compositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#ifdef TW_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

#ifdef TW_HAVE_X11
// A compositing manager owns the selection _NET_WM_CM_Sn of the screen it composes (the EWMH
// convention for compositors).
bool ownerOfCompositeSelection(Display* display) {
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    return selection != None && XGetSelectionOwner(display, selection) != None;
}
#endif

} // namespace

bool compositorRunning() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
#ifdef TW_HAVE_X11
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* display = x11->display())
            return ownerOfCompositeSelection(display);
#endif
    // Qt without Xlib support: a connection of our own to the same server.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool composited = ownerOfCompositeSelection(display);
    XCloseDisplay(display);
    return composited;
#else
    return false; // no way to ask: a shaped window is right either way
#endif
}
