#pragma once

#include "editor/highlighting/line_colourer.h"

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class HighlightScheme;

// The end state of every line of a text that arrives in pieces (a file as it loads), found on a
// worker thread while the pieces go on into the editor, so that a jump far into the text right
// after the load finds its start state at hand. The states are those colourLine gives, line by
// line; lines end at CR LF, as in the editor's form of a text.
//
// Holds a piece until it is scanned (and the part of a line that runs on into the next piece):
// feed() waits while more than a few pieces are queued, so the text is never held twice.
class StateScan {
public:
    // The scheme must stay alive and unchanged until finish() or destruction.
    StateScan(const HighlightScheme& scheme, bool underlineLinks);
    ~StateScan();
    StateScan(const StateScan&) = delete;
    StateScan& operator=(const StateScan&) = delete;

    // The next piece: UTF-8, line breaks CR LF (a pair may be cut between two pieces).
    void feed(QByteArray piece);
    // Waits for the scan and returns the end states (LineState::pack), one for each line,
    // the last line (after the last break, maybe empty) included; or those of the lines before
    // the first very long one (over a megabyte), which would have to be held whole.
    std::vector<std::uint8_t> finish();

    const HighlightScheme& scheme() const { return m_scheme; }
    bool underlineLinks() const { return m_underlineLinks; }

private:
    void run();
    void scan(const QByteArray& piece);
    void endLine(const char* text, qsizetype size);

    const HighlightScheme& m_scheme;
    const bool m_underlineLinks;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    qsizetype m_queuedBytes = 0;
    bool m_finishing = false;
    bool m_stopped = false;

    // Worker side.
    QByteArray m_partial;    // the start of a line that runs on into the next piece
    bool m_cutShort = false; // a very long line ended the scan
    LineState m_state;
    std::vector<StyleRun> m_runs;
    std::vector<std::uint8_t> m_states;
    std::thread m_worker;
};
