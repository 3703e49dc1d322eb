#include "app/program_windows.h"

#include "app/confirm_window.h"
#include "app/not_file_window.h"
#include "app/progress_window.h"

void ProgramWindows::createAll(const QList<Slot>& windowSlots) {
    for (const Slot& slot : windowSlots) {
        QWidget* w = slot.create();
        w->hide();
        m_windows.insert(slot.objectName, w);
        m_order.append(slot.objectName);
    }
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
