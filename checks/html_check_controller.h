#pragma once

#include "checks/html_check.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <vector>

class CheckResultsPane;
class CodeEditor;
class QThread;

// "Проверить HTML" on the main editor: the text is copied and checked on a worker thread (a new
// check cancels the one running), the findings fill the pane and mark their lines in the
// editor's margin, with the messages as the mark's tool-tip. The marks move with edits and go
// at the next check.
class HtmlCheckController : public QObject {
    Q_OBJECT

public:
    HtmlCheckController(CodeEditor& editor, CheckResultsPane& pane, QObject* parent = nullptr);
    ~HtmlCheckController() override;

    void run();
    bool isRunning() const { return m_running; }
    const std::vector<html_check::Message>& messages() const { return m_messages; }
    // The editor line (0-based) a finding's mark is on now; -1 when it is gone.
    int markedLine(int index) const;
    // The messages of the marks on an editor line, one a line.
    QString toolTipForLine(int line) const;
    // At most this many findings are listed and marked.
    static constexpr int kShownLimit = 10000;

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(unsigned generation, std::vector<html_check::Message> messages);
    void clearMarks();
    void jumpTo(int index);

    CodeEditor& m_editor;
    CheckResultsPane& m_pane;
    std::shared_ptr<std::atomic_bool> m_cancel;
    unsigned m_generation = 0;
    bool m_running = false;
    bool m_editedSinceRun = false;
    QElapsedTimer m_clock; // since the running check started
    std::vector<QThread*> m_threads;
    std::vector<html_check::Message> m_messages;
    std::vector<int> m_handles; // marker handle of each listed finding
};
