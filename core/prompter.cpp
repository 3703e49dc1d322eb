/*
 * Runs dialogs, file and colour choices and message boxes modally, each centred over its owner
 * when it has one. A message is shown at once unless its main window has yet to be shown for the
 * first time; then a WaitingMessages object, a child of that window, queues it. The window's Show
 * event starts a zero timer, after which the queue is shown in order and the object deletes
 * itself.
 */
#include "core/prompter.h"

#include "core/dialog_placement.h"
#include "core/file_dialog_setup.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <utility>

void Prompter::fileError(QWidget* parent, const QString& path, const QString& reason) {
    // Both values go into one arg() call, so a path that itself holds "%2", such as a%2.txt, does
    // not get the reason inserted into it.
    message(parent, Icon::Error, QCoreApplication::translate("Prompter", "Ошибка"),
            QCoreApplication::translate("Prompter", "Файл \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), reason));
}

namespace {

// Every window the program asks through opens centred on the window it belongs to.
void centreOnOwner(QWidget& window, const QWidget* owner) {
    if (owner)
        dialog_placement::centreOver(window, *owner);
}

void showMessage(QWidget* parent, Prompter::Icon icon, const QString& title, const QString& text) {
    const auto qicon = icon == Prompter::Icon::Information ? QMessageBox::Information
                       : icon == Prompter::Icon::Warning   ? QMessageBox::Warning
                                                           : QMessageBox::Critical;
    QMessageBox box(qicon, title, text, QMessageBox::Ok, parent);
    centreOnOwner(box, parent);
    box.exec();
}

// Messages given while the main window is being built, before it is first on the screen: they
// come once it is, over it, in their order.
class WaitingMessages : public QObject {
public:
    static constexpr const char* kName = "WaitingMessages";

    // A window that was explicitly shown or hidden before has the attribute set, so a main window
    // hidden later does not hold messages back; neither does a null parent or another kind of
    // window.
    static bool waitsFor(const QWidget* parent) {
        const QWidget* owner = parent ? parent->window() : nullptr;
        return owner && owner->inherits("QMainWindow") && !owner->isVisible() &&
               !owner->testAttribute(Qt::WA_WState_ExplicitShowHide);
    }

    static void add(QWidget* parent, Prompter::Icon icon, const QString& title,
                    const QString& text) {
        QWidget* owner = parent->window();
        // The object name is the only link to an existing queue, so the cast relies on no other
        // direct child of the window using that name.
        auto* waiting = static_cast<WaitingMessages*>(
            owner->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
        if (!waiting)
            waiting = new WaitingMessages(owner);
        waiting->m_messages.append({parent, icon, title, text});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show && !m_due) {
            m_due = true;
            // After the showing is complete, so that the box finds the window in its place.
            QTimer::singleShot(0, this, &WaitingMessages::showAll);
        }
        return false;
    }

private:
    struct Message {
        // Becomes null if the widget is destroyed while the message waits; the box then opens
        // without an owner.
        QPointer<QWidget> parent;
        Prompter::Icon icon;
        QString title;
        QString text;
    };

    explicit WaitingMessages(QWidget* owner) : QObject(owner) {
        setObjectName(QLatin1String(kName));
        owner->installEventFilter(this);
    }

    void showAll() {
        setObjectName(QString()); // a message given from here on is shown at once
        // Taken out of the member first, because each box runs its own event loop while the list
        // is being walked.
        const QList<Message> messages = std::exchange(m_messages, {});
        for (const Message& m : messages)
            showMessage(m.parent, m.icon, m.title, m.text);
        deleteLater();
    }

    QList<Message> m_messages;
    bool m_due = false;
};

} // namespace

int QtPrompter::exec(QDialog& dialog) {
    centreOnOwner(dialog, dialog.parentWidget());
    return dialog.exec();
}

Prompter::FileAnswer QtPrompter::chooseFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    setUpFileDialog(dialog, request);
    centreOnOwner(dialog, parent);
    FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.path = dialog.selectedFiles().constFirst();
    const QString chosen = dialog.selectedNameFilter();
    // Filter indexes count from 1, so a filter that is not found (-1) becomes 0 and starts the
    // search below.
    answer.filterIndex = int(request.filters.indexOf(chosen)) + 1;
    // With the patterns hidden the dialog may name the filter by its shown label only.
    for (qsizetype i = 0; answer.filterIndex < 1 && i < request.filters.size(); ++i) {
        const QString& filter = request.filters.at(i);
        // For "Text (*.txt)" the part before the last bracket, trimmed, is "Text".
        if (filter.left(filter.lastIndexOf(QLatin1Char('('))).trimmed() == chosen)
            answer.filterIndex = int(i) + 1;
    }
    // With no match by either form, the request's own index is returned.
    if (answer.filterIndex < 1)
        answer.filterIndex = request.filterIndex;
    return answer;
}

std::optional<QColor> QtPrompter::chooseColor(QWidget* parent, const QColor& initial) {
    QColorDialog dialog(initial, parent);
    centreOnOwner(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void QtPrompter::message(QWidget* parent, Icon icon, const QString& title, const QString& text) {
    if (WaitingMessages::waitsFor(parent))
        WaitingMessages::add(parent, icon, title, text);
    else
        showMessage(parent, icon, title, text);
}
