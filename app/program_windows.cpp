/*
 * Turns the list of slots into windows strictly from front to back, with m_next marking how far it
 * has come. createAll, createPending and the look-ups in window() meet in createUpTo, so that one
 * loop and its guard decide the order.
 */
#include "app/program_windows.h"

#include "app/confirm_window.h"
#include "app/not_file_window.h"
#include "app/progress_window.h"

#include <QScopedValueRollback>
#include <QWidget>

void ProgramWindows::createAll(const QList<Slot>& windowSlots) {
    defer(windowSlots);
    createPending();
}

void ProgramWindows::defer(const QList<Slot>& windowSlots) {
    m_pending.append(windowSlots);
}

void ProgramWindows::createPending() {
    // An empty list gives index -1, and the loop does nothing.
    createUpTo(m_pending.size() - 1);
}

void ProgramWindows::createUpTo(qsizetype index) const {
    // A window that asks for a later one while it is created gets nothing, as when every window
    // is created at once.
    if (m_creating)
        return;
    // Restored on leaving the scope, also when a slot's create throws.
    const QScopedValueRollback<bool> creating(m_creating, true);
    while (m_next <= index && m_next < m_pending.size()) {
        const Slot& slot = m_pending[m_next++];
        QWidget* w = slot.create();
        w->hide();
        m_windows.insert(slot.objectName, w);
        m_order.append(slot.objectName);
    }
}

QWidget* ProgramWindows::window(const QString& objectName) const {
    if (QWidget* w = m_windows.value(objectName))
        return w;
    for (qsizetype i = m_next; i < m_pending.size(); ++i) {
        if (m_pending[i].objectName == objectName) {
            // With m_next at 2 and the name in slot 4, this creates slots 2, 3 and 4.
            createUpTo(i);
            break;
        }
    }
    return m_windows.value(objectName);
}

ConfirmWindow* ProgramWindows::confirm(const QString& objectName) const {
    return qobject_cast<ConfirmWindow*>(window(objectName));
}

NotFileWindow* ProgramWindows::notFile() const {
    return qobject_cast<NotFileWindow*>(window(QStringLiteral("TNotFile1")));
}

ProgressWindow* ProgramWindows::progress() const {
    return qobject_cast<ProgressWindow*>(window(QStringLiteral("TProgr")));
}
