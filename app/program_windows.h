#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class ConfirmWindow;
class NotFileWindow;
class ProgressWindow;

// Every window besides the main one, created once, hidden, in the program's fixed order, and
// kept for the whole run. The windows may be created at once (createAll) or later (defer): then
// asking for a window creates it together with every window before it in the order, and
// createPending() creates the rest, so that the creation effects keep their order either way.
class ProgramWindows {
public:
    struct Slot {
        QString objectName;
        // Builds the window; may also do the window's work at creation (read settings ...).
        std::function<QWidget*()> create;
    };

    // Creates the windows of the windowSlots in order.
    void createAll(const QList<Slot>& windowSlots);
    // Keeps the windowSlots to be created on first use or by createPending().
    void defer(const QList<Slot>& windowSlots);
    // Creates the windows not created yet, in order.
    void createPending();
    bool hasPending() const { return m_next < m_pending.size(); }

    // The window (created first, with those before it, when it was deferred); nullptr for a name
    // that is in no slot, or asked for while windows are being created and not yet made.
    QWidget* window(const QString& objectName) const;
    QStringList creationOrder() const { return m_order; }

    ConfirmWindow* confirm(const QString& objectName) const;
    NotFileWindow* notFile() const;
    ProgressWindow* progress() const;

private:
    void createUpTo(qsizetype index) const;

    // Creation changes only what window() hands out, so it may happen in a const look-up.
    mutable QHash<QString, QWidget*> m_windows;
    mutable QStringList m_order;
    QList<Slot> m_pending;
    mutable qsizetype m_next = 0; // the first slot of m_pending not created yet
    mutable bool m_creating = false;
};
