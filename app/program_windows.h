#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;
class ConfirmWindow;
class NotFileWindow;
class ProgressWindow;

// Every window besides the main one, created once, hidden, in the program's fixed order, and
// kept for the whole run.
class ProgramWindows {
public:
    struct Slot {
        QString objectName;
        // Builds the window; may also do the window's work at creation (read settings ...).
        std::function<QWidget*()> create;
    };

    // Creates the windows of the windowSlots in order.
    void createAll(const QList<Slot>& windowSlots);

    QWidget* window(const QString& objectName) const { return m_windows.value(objectName); }
    QStringList creationOrder() const { return m_order; }

    ConfirmWindow* confirm(const QString& objectName) const;
    NotFileWindow* notFile() const;
    ProgressWindow* progress() const;

private:
    QHash<QString, QWidget*> m_windows;
    QStringList m_order;
};
