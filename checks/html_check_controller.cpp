/*
 * Runs the HTML check off the GUI thread and ties its findings to the editor and the pane. run()
 * hands a copy of the text to a worker; the result returns through a queued call to apply(), which
 * sorts it, sets the margin markers and fills the list. m_messages, m_handles and the pane's rows
 * share one index, which jumpTo() and the tool-tips rely on, so they must be replaced together.
 * The cancel flag stops old work early, and the generation number rejects a result that was
 * already on its way.
 */
#include "checks/html_check_controller.h"

#include "checks/check_marks.h"
#include "checks/check_results_pane.h"
#include "editor/code_editor.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>

namespace {

const QColor kErrorMark(0xD0, 0x20, 0x20);
const QColor kWarningMark(0xE0, 0xA0, 0x10);

} // namespace

HtmlCheckController::HtmlCheckController(CodeEditor& editor, CheckResultsPane& pane,
                                         QObject* parent)
    : QObject(parent), m_editor(editor), m_pane(pane) {
    setObjectName(QStringLiteral("HtmlCheck"));
    using S = QsciScintillaBase;
    m_editor.SendScintilla(S::SCI_MARKERDEFINE, check_marks::kErrorMarker, S::SC_MARK_CIRCLE);
    m_editor.SendScintilla(S::SCI_MARKERSETBACK, check_marks::kErrorMarker, kErrorMark);
    m_editor.SendScintilla(S::SCI_MARKERSETFORE, check_marks::kErrorMarker, kErrorMark);
    m_editor.SendScintilla(S::SCI_MARKERDEFINE, check_marks::kWarningMarker, S::SC_MARK_CIRCLE);
    m_editor.SendScintilla(S::SCI_MARKERSETBACK, check_marks::kWarningMarker, kWarningMark);
    m_editor.SendScintilla(S::SCI_MARKERSETFORE, check_marks::kWarningMarker, kWarningMark);
    m_editor.setMarginType(check_marks::kMargin, QsciScintilla::SymbolMargin);
    // The mask has one bit for each marker number, here bits 22 and 23 (0xC00000), so other
    // markers do not show in this margin.
    m_editor.setMarginMarkerMask(check_marks::kMargin, (1 << check_marks::kErrorMarker) |
                                                           (1 << check_marks::kWarningMarker));
    // Zero width hides the margin until a check has marked something.
    m_editor.setMarginWidth(check_marks::kMargin, 0);
    // Mouse and tool-tip events of a scroll area arrive at its viewport, so the filter goes there
    // and not on the editor.
    m_editor.viewport()->installEventFilter(this);
    connect(&m_pane, &CheckResultsPane::messageActivated, this, &HtmlCheckController::jumpTo);
    connect(&m_editor, &CodeEditor::textEdited, this, [this] { m_editedSinceRun = true; });
}

HtmlCheckController::~HtmlCheckController() {
    if (m_cancel)
        m_cancel->store(true);
    // The checker cannot be stopped midway; its thread must end before the editor goes.
    for (QThread* thread : m_threads) {
        // wait() runs no event loop, so the queued finished handler cannot change m_threads during
        // this loop or delete the thread a second time. A result still queued finds its QPointer
        // null and is dropped.
        thread->wait();
        delete thread;
    }
}

void HtmlCheckController::run() {
    if (m_cancel)
        m_cancel->store(true);
    // Each run gets a new flag. Resetting the old one would revive the earlier worker, which holds
    // its own reference to it.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    const unsigned generation = ++m_generation;
    clearMarks();
    m_messages.clear();
    // The rows go together with m_messages, so no row is left with an index into the old findings.
    m_pane.setMessages(m_messages, 0);
    m_pane.setProgress(tr("Проверка HTML..."));
    m_pane.show();
    m_running = true;
    m_editedSinceRun = false;
    m_clock.start();

    QPointer<HtmlCheckController> self(this);
    // The text is read here, on the GUI thread; the worker sees only this copy and does not touch
    // the editor.
    const QByteArray text = m_editor.documentUtf8();
    std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    QThread* thread = QThread::create([self, text, cancel, generation] {
        std::vector<html_check::Message> found = html_check::check(text, cancel.get());
        if (cancel->load())
            return;
        // Posted to the application object because the controller may be gone by then. self is
        // tested inside the posted call, on the GUI thread where the controller is destroyed, so
        // it cannot vanish between the test and the use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, found = std::move(found)]() mutable {
                if (self)
                    self->apply(generation, std::move(found));
            },
            Qt::QueuedConnection);
    });
    // Several threads can be listed at once, since a cancelled one stays until its Tidy stage
    // ends. The finished handler is queued to this object's thread, so m_threads is changed on
    // that thread alone.
    m_threads.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(m_threads, thread);
        thread->deleteLater();
    });
    thread->start();
}

void HtmlCheckController::apply(unsigned generation, std::vector<html_check::Message> messages) {
    // Catches a result posted just before a new run: check 1 queues its findings, run() raises
    // m_generation to 2, and 1 no longer matches.
    if (generation != m_generation)
        return; // a later check is running
    m_running = false;
    m_messages = std::move(messages);
    // In the page's order: the checker reports some findings (unclosed elements) at the end.
    std::stable_sort(m_messages.begin(), m_messages.end(),
                     [](const html_check::Message& a, const html_check::Message& b) {
                         // Findings at the same line and column keep the checker's order, as the
                         // sort is stable.
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    // Counting covers all the findings, listing and marking only the first ones: 12000 findings
    // give 12000 in the totals, but 10000 rows and markers.
    const int shown = std::min<int>(static_cast<int>(m_messages.size()), kShownLimit);
    m_handles.assign(static_cast<std::size_t>(shown), -1);
    int errors = 0;
    int warnings = 0;
    const int lines = m_editor.lineCount();
    for (int i = 0; i < static_cast<int>(m_messages.size()); ++i) {
        const html_check::Message& m = m_messages[static_cast<std::size_t>(i)];
        const bool error = m.severity == html_check::Severity::Error;
        (error ? errors : warnings)++;
        if (i < shown) {
            const int line = std::clamp(m.line - 1, 0, std::max(0, lines - 1));
            m_handles[static_cast<std::size_t>(i)] = static_cast<int>(m_editor.SendScintilla(
                QsciScintillaBase::SCI_MARKERADD, line,
                error ? check_marks::kErrorMarker : check_marks::kWarningMarker));
        }
    }
    m_editor.setMarginWidth(check_marks::kMargin, shown > 0 ? check_marks::kMarginWidth : 0);
    // Must follow the sort, because the rows store positions in m_messages.
    m_pane.setMessages(m_messages, shown);
    QString summary = m_messages.empty()
                          ? tr("Ошибок и предупреждений нет.")
                          : tr("Ошибок: %1, предупреждений: %2.").arg(errors).arg(warnings);
    if (shown < static_cast<int>(m_messages.size()))
        summary += QLatin1Char(' ') + tr("Показаны первые %1.").arg(shown);
    summary += QLatin1Char(' ') + tr("Проверено за %1 мс.").arg(m_clock.elapsed());
    m_pane.setProgress(summary);
    // Nothing typed while the check ran: the list takes the keys, so that Enter goes to the
    // first finding. Otherwise typing goes on where it is.
    if (shown > 0 && !m_editedSinceRun && m_editor.hasFocus())
        m_pane.list()->setFocus();
    emit finished();
}

void HtmlCheckController::clearMarks() {
    // Deletes by marker number, so the editor's other markers stay. The handles are dropped as
    // well, since they would point to deleted markers; an empty m_handles also switches the
    // tool-tips off.
    m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, check_marks::kErrorMarker);
    m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, check_marks::kWarningMarker);
    m_editor.setMarginWidth(check_marks::kMargin, 0);
    m_handles.clear();
}

int HtmlCheckController::markedLine(int index) const {
    if (index < 0 || index >= static_cast<int>(m_handles.size()))
        return -1;
    // Scintilla is asked each time instead of a line being stored, which is how a finding follows
    // its text when lines are added or removed above it.
    return static_cast<int>(m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERLINEFROMHANDLE,
                                                   m_handles[static_cast<std::size_t>(index)]));
}

QString HtmlCheckController::toolTipForLine(int line) const {
    QStringList texts;
    // Goes through all the handles because several findings can share a line, each with its own
    // marker. The texts come out in sorted order.
    for (int i = 0; i < static_cast<int>(m_handles.size()); ++i) {
        if (markedLine(i) == line)
            texts << m_messages[static_cast<std::size_t>(i)].text;
    }
    return texts.join(QLatin1Char('\n'));
}

void HtmlCheckController::jumpTo(int index) {
    if (index < 0 || index >= static_cast<int>(m_messages.size()))
        return;
    int line = markedLine(index);
    // With the mark gone, the reported line is the best guess left; it is clamped below because
    // the document may be shorter now.
    if (line < 0)
        line = m_messages[static_cast<std::size_t>(index)].line - 1;
    line = std::clamp(line, 0, std::max(0, m_editor.lineCount() - 1));
    m_editor.setCaretLine(line);
    // The line may have been cut since the check: column 15 on a line now 8 long puts the caret at
    // 8.
    const int length = static_cast<int>(m_editor.line(line).size());
    m_editor.setCaretColumn(
        std::clamp(m_messages[static_cast<std::size_t>(index)].column - 1, 0, length));
    m_editor.ensureLineVisible(line);
    m_editor.setFocus();
}

bool HtmlCheckController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the filter also sees the events of an editor being destroyed.
    if (event->type() == QEvent::ToolTip && !m_handles.empty() && watched == m_editor.viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        int left = 0;
        // Adds up the margins to the left of this one. Widths 40, 0 and 14 put its left edge at
        // 54, and at 14 pixels wide it covers x from 54 to 67.
        for (int m = 0; m < check_marks::kMargin; ++m)
            left += m_editor.marginWidth(m);
        const int right = left + m_editor.marginWidth(check_marks::kMargin);
        if (help->pos().x() >= left && help->pos().x() < right) {
            int textLeft = right;
            // The remaining margins, up to number 4, are added to reach the text area. The lookup
            // point lies one pixel inside it at the mouse's height, so the position found belongs
            // to the row under the mouse.
            for (int m = check_marks::kMargin + 1; m < 5; ++m)
                textLeft += m_editor.marginWidth(m);
            const long position = m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                                         static_cast<unsigned long>(textLeft + 1),
                                                         static_cast<long>(help->pos().y()));
            const int line = static_cast<int>(
                m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
            const QString tip = toolTipForLine(line);
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, m_editor.viewport());
                // Stops the event here, so the editor's own tool-tip handling cannot replace the
                // text just shown.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
