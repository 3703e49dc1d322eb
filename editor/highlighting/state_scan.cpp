#include "editor/highlighting/state_scan.h"

#include <cstring>
#include <utility>

namespace {

// Pieces waiting for the worker, at most: the loader waits beyond this.
constexpr qsizetype kMostQueuedBytes = qsizetype(2) << 20;
// A line longer than this ends the scan there (the editor's idle scan goes on from it): it
// would be held here whole until its end arrives.
constexpr qsizetype kLongestLine = qsizetype(1) << 20;

} // namespace

StateScan::StateScan(const HighlightScheme& scheme, bool underlineLinks)
    : m_scheme(scheme), m_underlineLinks(underlineLinks), m_worker([this] { run(); }) {}

StateScan::~StateScan() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void StateScan::feed(QByteArray piece) {
    if (piece.isEmpty())
        return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queuedBytes < kMostQueuedBytes || m_stopped; });
    m_queuedBytes += piece.size();
    m_queue.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
}

std::vector<std::uint8_t> StateScan::finish() {
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    return std::move(m_states);
}

void StateScan::run() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_finishing || m_stopped; });
        if (m_stopped)
            return;
        if (m_queue.empty()) {
            // Finishing: the text after the last break is the last line.
            lock.unlock();
            if (!m_cutShort)
                endLine(m_partial.constData(), m_partial.size());
            m_partial = QByteArray();
            return;
        }
        QByteArray piece = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= piece.size();
        lock.unlock();
        m_changed.notify_all();
        if (!m_cutShort)
            scan(piece);
    }
}

void StateScan::scan(const QByteArray& piece) {
    const char* p = piece.constData();
    const char* end = p + piece.size();
    while (p < end) {
        const void* lf = std::memchr(p, '\n', std::size_t(end - p));
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        if (m_partial.size() + (stop - p) > kLongestLine) {
            m_cutShort = true;
            m_partial = QByteArray();
            return;
        }
        if (!lf) {
            m_partial.append(p, end - p);
            return;
        }
        if (m_partial.isEmpty()) {
            endLine(p, stop - p);
        } else {
            m_partial.append(p, stop - p);
            endLine(m_partial.constData(), m_partial.size());
            m_partial.clear();
        }
        p = stop + 1;
    }
}

// A line and its break's CR (before the LF that ended it, or the last line's text).
void StateScan::endLine(const char* text, qsizetype size) {
    if (size > 0 && text[size - 1] == '\r')
        --size;
    m_state = colourLine(m_scheme, QByteArrayView(text, size), m_state, m_underlineLinks, m_runs);
    m_states.push_back(m_state.pack());
}
