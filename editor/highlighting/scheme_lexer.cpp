#include "editor/highlighting/scheme_lexer.h"

#include "editor/highlighting/highlight_scheme.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTrackedEvents =
    QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
// Styles are sent in batches of about this many bytes.
constexpr std::size_t kFlushBytes = 1 << 20;
// A request that starts this far before the first line shown is a jump.
constexpr long kFarBytes = 1 << 20;
// Text the pre-scan reads at a time, and the length of one slice of idle work.
constexpr long kScanBlockBytes = 1 << 20;
constexpr qint64 kSliceNs = 8'000'000;
constexpr int kRescanDelayMs = 500;
// Lines from this length on have their long runs cut into words (appendCutStyles()).
constexpr long kLongLine = 1 << 16;
constexpr int kCutBytes = 24;
constexpr unsigned long kLongLinePositionCache = 1 << 19;

} // namespace

SchemeLexer::SchemeLexer(QObject* parent) : QsciLexerCustom(parent) {
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &SchemeLexer::idleSlice);
    m_rescan.setSingleShot(true);
    m_rescan.setInterval(kRescanDelayMs);
    connect(&m_rescan, &QTimer::timeout, this, &SchemeLexer::scheduleIdleWork);
}

SchemeLexer::~SchemeLexer() = default;

long SchemeLexer::send(unsigned int message, unsigned long wParam, long lParam) const {
    return editor()->SendScintilla(message, wParam, lParam);
}

void SchemeLexer::attach(QsciScintilla& editor) {
    {
        // setLexer() asks for the whole text to be coloured; let it ask in vain.
        const QScopedValueRollback<bool> guard(m_attaching, true);
        editor.setLexer(this);
    }
    refreshStyles();
    restyleAll();
}

void SchemeLexer::setEditor(QsciScintilla* newEditor) {
    if (editor())
        disconnect(editor(), &QsciScintillaBase::SCN_MODIFIED, this, &SchemeLexer::onModified);
    QsciLexerCustom::setEditor(newEditor);
    if (newEditor) {
        connect(newEditor, &QsciScintillaBase::SCN_MODIFIED, this, &SchemeLexer::onModified);
        // The edits are what lets restyling stop early; make sure they are reported.
        send(QsciScintillaBase::SCI_SETMODEVENTMASK,
             send(QsciScintillaBase::SCI_GETMODEVENTMASK) | kTrackedEvents);
    }
    resetTracking();
}

void SchemeLexer::setScheme(const HighlightScheme* scheme) {
    if (scheme == m_scheme)
        return;
    disconnect(m_schemeConnection);
    m_scheme = scheme;
    if (scheme)
        m_schemeConnection =
            connect(scheme, &HighlightScheme::stylesChanged, this, &SchemeLexer::refreshStyles);
    refreshStyles();
    restyleAll();
}

void SchemeLexer::setUnderlineLinks(bool on) {
    if (on == m_underlineLinks)
        return;
    m_underlineLinks = on;
    restyleAll();
}

void SchemeLexer::setBaseLook(const QFont& font, const QColor& text, const QColor& paper) {
    if (font == m_font && text == m_text && paper == m_paper)
        return;
    m_font = font;
    m_text = text;
    m_paper = paper;
    refreshStyles();
}

void SchemeLexer::refreshStyles() {
    const auto refresh = [this](int style) {
        setColor(defaultColor(style), style);
        setPaper(defaultPaper(style), style);
        setFont(defaultFont(style), style);
        setEolFill(false, style);
    };
    for (int s = 0; s < HighlightStyle::Count; ++s) {
        refresh(s);
        // The twin, used to cut long runs of very long lines (appendCutStyles()).
        setColor(defaultColor(s), s + kTwinStyles);
        setPaper(defaultPaper(s), s + kTwinStyles);
        setFont(defaultFont(s), s + kTwinStyles);
        setEolFill(false, s + kTwinStyles);
    }
    refresh(kUrlStyle);
    refresh(QsciScintillaBase::STYLE_DEFAULT);
}

void SchemeLexer::resetTracking() {
    const int lines = editor() ? int(send(QsciScintillaBase::SCI_GETLINECOUNT)) : 0;
    m_states.assign(std::size_t(lines), 0);
    m_validLines = 0;
    m_stale.clear();
    m_tracking = editor() != nullptr;
    m_scan.clear();
    m_scanLines = 0;
    m_shownLast = -1;
    m_longLines.clear();
    if (editor() && m_scheme && lines > 1)
        scheduleIdleWork();
}

void SchemeLexer::restyleAll() {
    if (!editor())
        return;
    resetTracking();
    // Marks the whole text unstyled and repaints; the repaint asks for the visible lines only.
    send(QsciScintillaBase::SCI_COLOURISE, 0, 0);
}

LineState SchemeLexer::lineEndState(int line) const {
    if (line < 0 || std::size_t(line) >= m_states.size())
        return LineState::normal();
    return LineState::unpack(m_states[std::size_t(line)]);
}

// --- Following edits ---------------------------------------------------------------------------

namespace {

// Shifts a line number for `added` lines inserted after line e, or -`added` lines merged into
// line e.
int shifted(int line, int e, int added) {
    if (added >= 0)
        return line > e ? line + added : line;
    const int k = -added;
    return line > e + k ? line - k : (line > e ? e : line);
}

} // namespace

void SchemeLexer::markStale(int from, int to) {
    auto it = std::lower_bound(m_stale.begin(), m_stale.end(), std::pair(from, to));
    it = m_stale.insert(it, {from, to});
    // Merge with neighbours that overlap or touch.
    if (it != m_stale.begin() && std::prev(it)->second + 1 >= it->first) {
        std::prev(it)->second = std::max(std::prev(it)->second, it->second);
        it = std::prev(m_stale.erase(it));
    }
    while (std::next(it) != m_stale.end() && it->second + 1 >= std::next(it)->first) {
        it->second = std::max(it->second, std::next(it)->second);
        m_stale.erase(std::next(it));
    }
    // Few ranges are expected; beyond that, more lines count as stale than need be, which only
    // costs restyling.
    constexpr std::size_t kMostRanges = 64;
    if (m_stale.size() > kMostRanges) {
        m_stale[kMostRanges - 1].second = m_stale.back().second;
        m_stale.resize(kMostRanges);
    }
}

void SchemeLexer::onModified(int position, int type, const char*, int length, int linesAdded) {
    if (!(type & kTrackedEvents) || !editor())
        return;
    const auto lineOf = [this](long pos) {
        return int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, std::max(pos, 0L)));
    };
    // `e`: the line (in the new numbering) that ends where the old line holding the edit ended;
    // the old line keeps its end state there. `first`: the first line the edit may have changed
    // (inserting between CR and LF leaves the CR ending a line of its own before `position`).
    int e;
    int first;
    if (type & QsciScintillaBase::SC_MOD_INSERTTEXT) {
        e = lineOf(long(position) + length);
        first = std::min(lineOf(position), e - std::max(linesAdded, 0));
    } else {
        e = lineOf(position);
        first = e;
    }
    if (linesAdded != 0)
        m_longLines.clear();
    else if (!m_longLines.empty())
        noteLongLineEdit(e, position - send(QsciScintillaBase::SCI_POSITIONFROMLINE, e), length,
                         type & QsciScintillaBase::SC_MOD_INSERTTEXT);
    const int old = e - linesAdded; // the edited line's index before the edit
    if (linesAdded > 0 && std::size_t(old) <= m_states.size()) {
        // The new lines take the old line's end state: the first of them may be the old line
        // itself, text unchanged (an insertion between its CR and LF), and not be coloured again.
        const std::uint8_t kept = std::size_t(old) < m_states.size() ? m_states[old] : 0;
        m_states.insert(m_states.begin() + old, std::size_t(linesAdded), kept);
    } else if (linesAdded < 0) {
        // Lines e .. e + k merged into e: it keeps the end state of the last of them.
        const std::size_t at = std::min(std::size_t(e), m_states.size());
        const std::size_t stop = std::min(at + std::size_t(-linesAdded), m_states.size());
        m_states.erase(m_states.begin() + std::ptrdiff_t(at),
                       m_states.begin() + std::ptrdiff_t(stop));
    }
    const int shiftAt = linesAdded >= 0 ? old : e;
    if (linesAdded < 0 && m_validLines > e)
        m_validLines = std::max(shifted(m_validLines, e, linesAdded), e + 1);
    else
        m_validLines = shifted(m_validLines, shiftAt, linesAdded);
    for (auto& [from, to] : m_stale) {
        from = shifted(from, shiftAt, linesAdded);
        to = shifted(to, shiftAt, linesAdded);
    }
    if (m_shownLast >= 0)
        m_shownLast = shifted(m_shownLast, shiftAt, linesAdded);
    markStale(std::max(first, 0), e);
    // Pre-scanned states from the edited line on no longer hold.
    m_scanLines = std::min(m_scanLines, std::max(first, 0));
    if (m_scan.size() != m_states.size())
        m_scan.resize(m_states.size(), 0);
    // The scan goes on once typing pauses, not at every key.
    m_rescan.start();
}

void SchemeLexer::checkTracking(int lineCount, int firstLine) {
    // An editor that reports completed edits itself says so by a property (see CodeEditor).
    const bool reported =
        (send(QsciScintillaBase::SCI_GETMODEVENTMASK) & kTrackedEvents) == kTrackedEvents ||
        editor()->property(kReportsEditsProperty).toBool();
    if (reported && m_tracking && int(m_states.size()) == lineCount)
        return;
    // Edits may have gone unseen: the lines before the request are still right (Scintilla asks
    // from the first changed line on), nothing after them can be trusted.
    m_states.resize(std::size_t(lineCount), 0);
    m_validLines = std::min(firstLine, lineCount);
    m_stale.clear();
    m_longLines.clear();
    m_tracking = reported;
}

// --- Styling -----------------------------------------------------------------------------------

void SchemeLexer::flushStyles() {
    if (m_styleBytes.empty())
        return;
    editor()->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, m_styleBytes.size(),
                            m_styleBytes.data());
    m_styleBytes.clear();
}

void SchemeLexer::stylePlain(int firstLine, int lastLine) {
    const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const long to = send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1);
    startStyling(int(from));
    setStyling(int(to - from), HighlightStyle::Plain);
    std::fill(m_states.begin() + firstLine, m_states.begin() + lastLine + 1, 0);
}

void SchemeLexer::styleText(int start, int end) {
    if (!editor() || m_attaching)
        return;
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    end = int(std::min<long>(end, length));
    if (end <= start)
        return;
    const int lineCount = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    int first = int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // Whole lines; at the end of the text the last (possibly empty) line too.
    const int last =
        end >= length ? lineCount - 1 : int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    checkTracking(lineCount, first);
    // Scintilla asks from the line holding its first unstyled position; an insertion between CR
    // and LF at that position leaves the CR's line, edited before, above it.
    if (m_tracking && !m_stale.empty())
        first = std::min(first, m_stale.front().first);
    if (!m_scheme) {
        stylePlain(first, last);
        return;
    }
    // Far ahead of what is coloured (a jump to the end of a large text): the lines shown are
    // coloured now, from the start state the pre-scan found, and the lines before them in idle
    // time. Scintilla's mark of what is styled moves past the shown lines at once.
    if (m_tracking) {
        const long top = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const int shown = int(send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, top));
        // Scintilla's idle styling asks for slices that stop before the lines shown.
        const int shownLast =
            std::min(lineCount - 1, int(send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                             top + send(QsciScintillaBase::SCI_LINESONSCREEN))));
        if (shown > first && shown <= shownLast &&
            send(QsciScintillaBase::SCI_POSITIONFROMLINE, shown) -
                    send(QsciScintillaBase::SCI_POSITIONFROMLINE, first) >
                kFarBytes) {
            scanTo(shown);
            colourLines(shown, shownLast, scannedEndState(shown - 1), false);
            m_shownLast = std::max(m_shownLast, shownLast);
            scheduleIdleWork();
            return;
        }
    }
    colourLines(first, last, first > 0 ? lineEndState(first - 1) : LineState::normal(), true);
}

// Colours lines [first, last] from `state`. With bookkeeping the lines become part of what is
// known to be coloured (and restyling stops where a line ends as before); without it only their
// styles and end states are written (lines shown far ahead of what is coloured).
void SchemeLexer::colourLines(int first, int last, LineState state, bool bookkeeping) {
    const HighlightScheme& scheme = *m_scheme;
    const bool tracking = m_tracking && bookkeeping;
    const long blockStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
    const long blockEnd = send(QsciScintillaBase::SCI_POSITIONFROMLINE, last + 1);
    const char* text = "";
    if (blockEnd > blockStart) {
        text = reinterpret_cast<const char*>(
            send(QsciScintillaBase::SCI_GETRANGEPOINTER, blockStart, blockEnd - blockStart));
        if (!text)
            return;
    }

    bool lastChanged = false;
    long pos = blockStart;
    startStyling(int(pos));
    int line = first;
    bool lfAhead = true; // whether the block may still hold an LF after pos
    while (line <= last) {
        // The line's text and its break (CR, LF or CR LF, as Scintilla splits lines). The LF
        // search runs to the block's end only once for text without LFs.
        const char* b = text + (pos - blockStart);
        const long avail = blockEnd - pos;
        const void* lf = lfAhead ? std::memchr(b, '\n', std::size_t(avail)) : nullptr;
        lfAhead = lf != nullptr;
        const long lfAt = lf ? static_cast<const char*>(lf) - b : avail;
        const void* cr = std::memchr(b, '\r', std::size_t(lfAt));
        const long n = cr ? static_cast<const char*>(cr) - b : lfAt;
        long eol = 0;
        if (n < avail)
            eol = (b[n] == '\r' && n + 1 < avail && b[n + 1] == '\n') ? 2 : 1;

        LineState endState;
        if (n >= kLongLine) {
            if (!m_bigPositionCache) {
                // Room for the words of long lines, so that the next layout finds them.
                m_bigPositionCache = true;
                send(QsciScintillaBase::SCI_SETPOSITIONCACHE, kLongLinePositionCache);
            }
            // Its styles go from where its colouring starts (m_runs' first run).
            flushStyles();
            endState = colourLongLine(line, b, n, state);
            startStyling(int(pos + (m_runs.empty() ? 0 : m_runs.front().start)));
            appendCutStyles(b);
            if (m_longLineStop >= 0) {
                // The rest of the line and its break keep their styles.
                flushStyles();
                startStyling(int(pos + n + eol));
            }
        } else {
            endState = colourLine(scheme, QByteArrayView(b, n), state, m_underlineLinks, m_runs);
            for (const StyleRun& run : m_runs)
                m_styleBytes.append(std::size_t(run.length), char(scintillaStyle(run.style)));
        }
        if (n < kLongLine || m_longLineStop < 0)
            m_styleBytes.append(std::size_t(eol), char(lineBreakStyle(endState)));
        ++m_linesColoured;

        const LineState old = lineEndState(line);
        const bool wasValid = line < m_validLines;
        m_states[std::size_t(line)] = endState.pack();
        pos += n + eol;

        if (tracking) {
            if (line == m_validLines)
                m_validLines = line + 1;
            // Lines up to this one are coloured again.
            while (!m_stale.empty() && m_stale.front().first <= line) {
                if (m_stale.front().second > line) {
                    m_stale.front().first = line + 1;
                    break;
                }
                m_stale.erase(m_stale.begin());
            }
            const int nextStale = m_stale.empty() ? m_validLines : m_stale.front().first;
            // The next line starts as it did when it was coloured: it and the lines after it,
            // up to the next stale one, are still right.
            if (wasValid && endState == old && line + 1 < m_validLines && nextStale > line + 1) {
                const int jump = std::min(nextStale, m_validLines);
                flushStyles();
                const long target = send(QsciScintillaBase::SCI_POSITIONFROMLINE, jump);
                startStyling(int(target));
                if (jump > last)
                    return;
                line = jump;
                pos = target;
                state = lineEndState(jump - 1);
                continue;
            }
            lastChanged = wasValid && !(endState == old);
        }
        state = endState;
        ++line;
        if (m_styleBytes.size() >= kFlushBytes)
            flushStyles();
    }
    flushStyles();

    // The line after the request was coloured from a start state that has now changed.
    if (tracking && lastChanged && last + 1 < m_validLines)
        markStale(last + 1, last + 1);
}

// Follows an edit of `length` bytes at `offset` of a line that holds resume points: the points
// after it move with the text, those in deleted text go.
void SchemeLexer::noteLongLineEdit(int line, long offset, long length, bool insert) {
    const auto it = m_longLines.find(line);
    if (it == m_longLines.end())
        return;
    LongLine& ll = it->second;
    std::vector<ResumePoint>& points = ll.points;
    if (insert) {
        for (ResumePoint& p : points)
            if (p.offset > offset)
                p.offset += int(length);
        if (ll.dirtyTo >= offset)
            ll.dirtyTo += length;
        ll.dirtyTo = std::max(ll.dirtyTo, offset + length);
    } else {
        std::erase_if(points, [&](const ResumePoint& p) {
            return p.offset > offset && p.offset <= offset + length;
        });
        for (ResumePoint& p : points)
            if (p.offset > offset + length)
                p.offset -= int(length);
        if (ll.dirtyTo > offset + length)
            ll.dirtyTo -= length;
        else if (ll.dirtyTo > offset)
            ll.dirtyTo = offset;
        ll.dirtyTo = std::max(ll.dirtyTo, offset);
    }
    ll.dirtyFrom = ll.dirtyFrom < 0 ? offset : std::min(ll.dirtyFrom, offset);
}

// Colours a very long line into m_runs: after an edit from the last resume point before it,
// stopping where the colouring meets a point of the one before in the same state
// (m_longLineStop, the line's end state then is the one it had); otherwise the whole line.
LineState SchemeLexer::colourLongLine(int line, const char* text, long n, LineState state) {
    m_longLineStop = -1;
    m_watch.points.clear();
    m_watch.earlier = m_watch.earlierEnd = nullptr;
    ResumePoint from{0, state, false, true};
    LongLine& ll = m_longLines[line];
    std::vector<ResumePoint> earlier;
    std::size_t kept = 0; // points before `from`, still right
    if (ll.start == state && ll.dirtyFrom >= 0 && !ll.points.empty()) {
        const auto byOffset = [](long offset, const ResumePoint& p) { return offset < p.offset; };
        const auto after =
            std::upper_bound(ll.points.begin(), ll.points.end(), ll.dirtyFrom, byOffset);
        if (after != ll.points.begin()) {
            from = *std::prev(after);
            kept = std::size_t(std::prev(after) - ll.points.begin());
        }
        const auto unchanged =
            std::upper_bound(ll.points.begin(), ll.points.end(), ll.dirtyTo, byOffset);
        earlier.assign(unchanged, ll.points.end());
        m_watch.earlier = earlier.data();
        m_watch.earlierEnd = earlier.data() + earlier.size();
    }
    const LineState end =
        colourLineFrom(*m_scheme, QByteArrayView(text, n), from, m_underlineLinks, m_runs, m_watch);
    ll.points.resize(kept);
    ll.points.insert(ll.points.end(), m_watch.points.begin(), m_watch.points.end());
    ll.start = state;
    ll.dirtyFrom = ll.dirtyTo = -1;
    if (m_watch.stoppedAt < 0)
        return end;
    m_longLineStop = m_watch.stoppedAt;
    const auto fromStop = std::find_if(earlier.begin(), earlier.end(), [&](const ResumePoint& p) {
        return p.offset >= m_watch.stoppedAt;
    });
    ll.points.insert(ll.points.end(), fromStop, earlier.end());
    return lineEndState(line);
}

// A very long line is laid out whole by Scintilla, text segment by text segment, and only
// segments under 30 bytes are remembered between layouts; the rest are measured by Qt's text
// layout every time (seconds for a minified page of megabytes). So on such lines a long run is
// cut into words (after each space, at most kCutBytes, never inside a UTF-8 sequence), the
// pieces alternating between the run's style and its twin, which looks the same: each word is
// then a segment of its own that Scintilla measures once and finds again at the next key.
void SchemeLexer::appendCutStyles(const char* line) {
    for (const StyleRun& run : m_runs) {
        const char style = char(scintillaStyle(run.style));
        if (run.length <= kCutBytes || run.style >= HighlightStyle::Count) {
            m_styleBytes.append(std::size_t(run.length), style);
            continue;
        }
        const char twin = char(run.style + kTwinStyles);
        bool useTwin = false;
        int piece = 0;
        for (int i = run.start; i < run.start + run.length; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            const bool continuation = (c & 0xC0) == 0x80;
            if (piece >= kCutBytes && !continuation) {
                useTwin = !useTwin;
                piece = 0;
            }
            m_styleBytes.push_back(useTwin ? twin : style);
            ++piece;
            if (c == ' ' && piece > 1) {
                useTwin = !useTwin;
                piece = 0;
            }
        }
    }
}

// --- Pre-scan and idle work ----------------------------------------------------------------------

// The text of lines from `line` on, at most about `bytes` long, without moving Scintilla's gap
// (a block never straddles it; a line that does is copied).
SchemeLexer::Block SchemeLexer::blockFrom(int line, long bytes) {
    Block block;
    const int lines = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    block.start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    const long gap = send(QsciScintillaBase::SCI_GETGAPPOSITION);
    long wanted = std::min(length, block.start + std::max(bytes, 1L));
    if (block.start < gap && wanted > gap)
        wanted = gap;
    // Whole lines: up to the start of the line after the one that holds `wanted - 1`.
    int lastLine = wanted > block.start
                       ? int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, wanted - 1))
                       : line;
    long end = send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1);
    if (lastLine + 1 >= lines)
        end = length;
    if (end > wanted && lastLine > line) {
        // The last line runs past the limit: leave it for the next block.
        --lastLine;
        end = send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1);
    }
    block.lines = lastLine - line + 1;
    block.end = end;
    const long size = end - block.start;
    if (size <= 0) {
        block.text = "";
    } else if (block.start < gap && end > gap) {
        m_copy.resize(std::size_t(size) + 1);
        editor()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, block.start, end,
                                m_copy.data());
        block.text = m_copy.data();
    } else {
        block.text = reinterpret_cast<const char*>(
            send(QsciScintillaBase::SCI_GETRANGEPOINTER, block.start, size));
    }
    return block;
}

// Finds the end states of lines [m_scanLines, line) (state only: no styles are written).
void SchemeLexer::scanTo(int line, qint64 budgetNs) {
    if (!m_scheme || !editor())
        return;
    const int lines = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    line = std::min(line, lines);
    if (m_scan.size() != std::size_t(lines))
        m_scan.resize(std::size_t(lines), 0);
    QElapsedTimer clock;
    clock.start();
    while (m_scanLines < line) {
        const Block block = blockFrom(m_scanLines, kScanBlockBytes);
        LineState state = scannedEndState(m_scanLines - 1);
        const char* p = block.text;
        const char* stop = block.text + (block.end - block.start);
        const int blockLines = std::min(block.lines, line - m_scanLines);
        for (int k = 0; k < blockLines; ++k) {
            const void* lf = std::memchr(p, '\n', std::size_t(stop - p));
            const char* lineStop = lf ? static_cast<const char*>(lf) : stop;
            const void* cr = std::memchr(p, '\r', std::size_t(lineStop - p));
            const char* textEnd = cr ? static_cast<const char*>(cr) : lineStop;
            state = colourLine(*m_scheme, QByteArrayView(p, textEnd - p), state, m_underlineLinks,
                               m_runs);
            m_scan[std::size_t(m_scanLines++)] = state.pack();
            // The break: CR LF, a lone CR or a lone LF.
            p = textEnd;
            if (p < stop && *p == '\r')
                ++p;
            if (p < stop && *p == '\n' && (p == textEnd || p[-1] == '\r'))
                ++p;
        }
        if (budgetNs > 0 && clock.nsecsElapsed() > budgetNs)
            return;
    }
}

void SchemeLexer::takeScan(std::vector<std::uint8_t> states) {
    if (!editor())
        return;
    const std::size_t lines = std::size_t(send(QsciScintillaBase::SCI_GETLINECOUNT));
    if (states.size() > lines)
        return;
    m_scan = std::move(states);
    m_scanLines = int(m_scan.size());
    m_scan.resize(lines, 0);
}

LineState SchemeLexer::scannedEndState(int line) const {
    if (line < 0 || line >= m_scanLines)
        return LineState::normal();
    return LineState::unpack(m_scan[std::size_t(line)]);
}

void SchemeLexer::scheduleIdleWork() {
    if (!m_idle.isActive())
        m_idle.start();
}

// One slice of idle work: the lines before what Scintilla counts as styled that were skipped by a
// jump are coloured, then the pre-scan goes on, so that the next jump finds its states at hand.
void SchemeLexer::idleSlice() {
    if (!editor() || !m_scheme) {
        m_idle.stop();
        return;
    }
    const long styled = send(QsciScintillaBase::SCI_GETENDSTYLED);
    const int lines = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    checkTracking(lines, std::min(m_validLines, lines));
    int from = m_validLines;
    if (m_tracking && !m_stale.empty())
        from = std::min(from, m_stale.front().first);
    // Up to what Scintilla counts as styled, and on through lines shown after a jump (an edit
    // before them took Scintilla's mark back, and they may need other colours now).
    const int styledLast =
        styled > 0 ? int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, styled - 1)) : -1;
    const int stop = std::min(lines - 1, std::max(styledLast, m_shownLast));
    if (m_tracking && from <= stop) {
        QElapsedTimer clock;
        clock.start();
        int line = from;
        while (line <= stop && clock.nsecsElapsed() < kSliceNs) {
            const Block block = blockFrom(line, kScanBlockBytes / 4);
            const int upTo = std::min(line + block.lines - 1, stop);
            colourLines(line, upTo, line > 0 ? lineEndState(line - 1) : LineState::normal(), true);
            // On from the first line not known to be right: a line whose start state changed
            // (stale), or the end of what is coloured.
            int next = m_validLines;
            if (!m_stale.empty())
                next = std::min(next, m_stale.front().first);
            line = next > line ? next : upTo + 1;
        }
        if (line > stop && stop >= m_shownLast)
            m_shownLast = -1;
        // Colouring moved Scintilla's mark back to where it stopped: what was styled stays so.
        if (send(QsciScintillaBase::SCI_GETENDSTYLED) < styled)
            startStyling(int(styled));
        return;
    }
    if (m_scanLines < lines) {
        scanTo(lines, kSliceNs);
        return;
    }
    m_idle.stop();
}

// --- Styles ------------------------------------------------------------------------------------

const char* SchemeLexer::language() const {
    return "Tagwrighter";
}

QString SchemeLexer::description(int style) const {
    switch (style) {
    case HighlightStyle::Plain:
        return QStringLiteral("Plain");
    case HighlightStyle::Comment:
        return QStringLiteral("Comment");
    case HighlightStyle::Number:
        return QStringLiteral("Number");
    case kUrlStyle:
        return QStringLiteral("Address");
    default:
        break;
    }
    const int e = style - HighlightStyle::FirstElement;
    if (e >= 0 && e < HighlightStyle::MaxElements) {
        if (m_scheme && e < m_scheme->elementCount())
            return m_scheme->element(e).name;
        return QStringLiteral("Element %1").arg(e);
    }
    return QString();
}

namespace {

const TextStyle* styleOf(const HighlightScheme* scheme, int style) {
    if (!scheme)
        return nullptr;
    if (style == HighlightStyle::Comment)
        return &scheme->commentStyle();
    if (style == HighlightStyle::Number)
        return &scheme->numberStyle();
    const int e = style - HighlightStyle::FirstElement;
    if (e >= 0 && e < scheme->elementCount())
        return &scheme->element(e).style;
    return nullptr;
}

} // namespace

QColor SchemeLexer::defaultColor(int style) const {
    if (style == kUrlStyle)
        return QColor(0x00, 0x00, 0xFF);
    const TextStyle* s = styleOf(m_scheme, style);
    return s ? s->colour : m_text;
}

QColor SchemeLexer::defaultPaper(int style) const {
    if (style == kUrlStyle)
        return QColor(0xFF, 0xFF, 0xFF);
    const TextStyle* s = styleOf(m_scheme, style);
    return s ? s->background : m_paper;
}

QFont SchemeLexer::defaultFont(int style) const {
    QFont f = m_font;
    // Scintilla takes sizes in points; a font given in pixels would have none.
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0) {
        const int dpi = editor() ? editor()->logicalDpiY() : 96;
        f.setPointSizeF(f.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96));
    }
    const TextStyle* s = styleOf(m_scheme, style);
    f.setBold(s && s->bold);
    f.setItalic(s && s->italic);
    f.setUnderline(style == kUrlStyle);
    return f;
}

bool SchemeLexer::defaultEolFill(int) const {
    return false;
}
