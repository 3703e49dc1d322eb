/*
 * Runs a job on a second thread while a local event loop turns on the caller's, with an
 * application-wide event filter holding back input for as long as that loop runs. The worker posts
 * the loop's quit when the job returns, and the caller then joins the thread before taking the
 * filter off. The call still blocks its caller, although timers and queued calls can run other
 * code in between.
 */
#include "documents/background_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <thread>

namespace {

// Lets through what keeps the window alive and what the editor is given; holds back the rest.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget* editor) : m_editor(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                return true;
            return !inEditor(watched);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return !inEditor(watched);
        default:
            return false;
        }
    }

private:
    bool inEditor(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return m_editor && widget && (widget == m_editor || m_editor->isAncestorOf(widget));
    }

    QPointer<QWidget> m_editor;
};

} // namespace

void runKeepingWindowAlive(const std::function<void()>& job, QWidget* editor) {
    QEventLoop loop;
    InputGate gate(editor);
    QCoreApplication::instance()->installEventFilter(&gate);
    std::thread worker([&] {
        job();
        // Queued, so that quit() runs in the loop's own thread. If the job ends before exec()
        // starts, the call waits in the event queue and still ends the loop.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
    // The worker uses job and loop by reference, so it has to be finished before this function
    // returns.
    worker.join();
    QCoreApplication::instance()->removeEventFilter(&gate);
}
