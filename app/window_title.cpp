#include "app/window_title.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QWidget>

QString mainWindowTitle(const QString& documentName, bool modified) {
    QString title = QStringLiteral("MIRDAX Tagwrighter v.1.0");
    if (!documentName.isEmpty())
        title += QStringLiteral(" \u2014 ") + documentName;
    if (modified)
        title += QStringLiteral(" *");
    return title;
}

WindowTitleKeeper::WindowTitleKeeper(QWidget& window, std::function<QString()> name,
                                     std::function<bool()> modified)
    : QObject(&window), m_window(window), m_name(std::move(name)), m_modified(std::move(modified)) {
    // Before the loop waits, so the caption is right while the user looks at it; and when it
    // wakes, for loops that never wait (processEvents).
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread())) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &WindowTitleKeeper::refresh);
        connect(loop, &QAbstractEventDispatcher::awake, this, &WindowTitleKeeper::refresh);
    }
    refresh();
}

void WindowTitleKeeper::refresh() {
    // An edit of an untitled document empties the status bar's name; the caption keeps it.
    QString name = m_name();
    if (name.isEmpty())
        name = m_lastName;
    else
        m_lastName = name;
    const QString title = mainWindowTitle(name, m_modified());
    if (m_window.windowTitle() != title)
        m_window.setWindowTitle(title);
}
