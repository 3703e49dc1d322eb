/*
 * Turns a layout identifier into the index of an XKB group by comparing the group names of the X
 * server with a table of known names, then locks that group. activate chooses the display, Qt's
 * own or a temporary connection, and lockGroup does the work on it, leaving the matching to
 * groupForLayout. The matching needs no display and works on a plain list of names.
 */
#include "platform/keyboard_layout.h"

#include <QGuiApplication>

#ifdef TW_HAVE_X11
#include <qguiapplication_platform.h>
// Xlib last: its macros (None, Bool, Status) would clash with Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace keyboard_layout {

namespace {

// The variant prefixes run past the base name on purpose: "English (US," and "English (US " need a
// comma or a space after US, so neither matches "English (US)" itself or "English (UK)".
struct LayoutNames {
    const char* id;
    QStringList exact;    // names an XKB configuration gives the layout itself
    QStringList variants; // prefixes of its variants' names
};

const QList<LayoutNames>& layouts() {
    static const QList<LayoutNames> table = {
        {"00000419",
         {QStringLiteral("Russian"), QStringLiteral("ru")},
         {QStringLiteral("Russian (")}},
        {"00000409",
         {QStringLiteral("English (US)"), QStringLiteral("English (United States)"),
          QStringLiteral("USA"), QStringLiteral("us")},
         {QStringLiteral("English (US,"), QStringLiteral("English (US ")}},
    };
    return table;
}

#ifdef TW_HAVE_X11
QStringList groupNamesOf(Display* display, XkbDescPtr desc) {
    QStringList names;
    if (XkbGetNames(display, XkbGroupNamesMask, desc) != Success || !desc->names)
        return names;
    for (int i = 0; i < XkbNumKbdGroups; ++i) {
        const Atom atom = desc->names->groups[i];
        if (atom == 0)
            break;
        // A name that cannot be fetched still adds an empty string, so that a position in the list
        // stays equal to the XKB group number that lockGroup locks.
        char* name = XGetAtomName(display, atom);
        names.append(name ? QString::fromUtf8(name) : QString());
        if (name)
            XFree(name);
    }
    return names;
}

bool lockGroup(Display* display, const QString& layoutId) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return false;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return false;
    const int group = groupForLayout(groupNamesOf(display, desc), layoutId);
    XkbFreeKeyboard(desc, 0, True);
    if (group < 0)
        return false;
    const bool sent = XkbLockGroup(display, XkbUseCoreKbd, unsigned(group));
    // Xlib only queues the lock request; without the flush it could wait in the buffer until
    // something else is sent.
    XFlush(display);
    return sent;
}
#endif

} // namespace

// All exact names are tried on all groups before the first prefix: {"Russian (phonetic)",
// "Russian"} gives 1 for "00000419", not 0. Among exact names the table's order decides before the
// group order.
int groupForLayout(const QStringList& groupNames, const QString& layoutId) {
    for (const LayoutNames& layout : layouts()) {
        if (layoutId != QLatin1String(layout.id))
            continue;
        for (const QString& name : layout.exact)
            for (int i = 0; i < groupNames.size(); ++i)
                if (groupNames[i].compare(name, Qt::CaseInsensitive) == 0)
                    return i;
        for (const QString& prefix : layout.variants)
            for (int i = 0; i < groupNames.size(); ++i)
                if (groupNames[i].startsWith(prefix, Qt::CaseInsensitive))
                    return i;
    }
    return -1;
}

bool activate(const QString& layoutId) {
#ifdef TW_HAVE_X11
    // Only an X11 session has XKB groups to lock; elsewhere the X display must not be touched.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    Display* display = nullptr;
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        display = x11->display();
#endif
    if (display)
        return lockGroup(display, layoutId);
    // Qt without Xlib support: a connection of our own to the same server.
    display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool done = lockGroup(display, layoutId);
    XCloseDisplay(display);
    return done;
#else
    Q_UNUSED(layoutId);
    return false;
#endif
}

} // namespace keyboard_layout
