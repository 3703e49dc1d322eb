/*
 * Keeps Scintilla's fold levels in step with the text while spending little time per event. Each
 * line's level depends on the state the line before it ended in, so m_states holds one end state
 * per line and m_good counts the leading lines that are right. An edit pulls m_good back; screen
 * updates and a zero-interval timer push it forward again through computeTo. Between m_good and
 * m_known lie older states, which become valid again once a line at or past m_editEnd ends as it
 * did before.
 */
#include "editor/typing/fold_controller.h"

#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/typing/fold_levels.h"

#include <QElapsedTimer>

#include <algorithm>
#include <string_view>

namespace {

using B = QsciScintillaBase;

// Lines past the shown page given levels at once, so that a block opened there folds whole.
constexpr int kAhead = 2000;
// 4 ms, the time a screen update or an idle slice may spend on levels before it gives way; a batch
// of lines already begun is finished first.
constexpr qint64 kSliceNs = 4'000'000;

typing::Language languageOf(const CodeEditor& editor) {
    const HighlightScheme* scheme = editor.highlighter();
    if (!scheme)
        return typing::Language::None;
    if (scheme->name() == QLatin1String("HTML"))
        return typing::Language::Html;
    if (scheme->name() == QLatin1String("CSS"))
        return typing::Language::Css;
    if (scheme->name() == QLatin1String("JS"))
        return typing::Language::Js;
    return typing::Language::None;
}

} // namespace

FoldController::FoldController(CodeEditor& editor, QObject* parent)
    : QObject(parent), m_editor(editor) {
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &FoldController::idleSlice);
    connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int linesAdded, int, int, int, int,
                   int) { onModified(position, type, linesAdded); });
    connect(&editor, &QsciScintillaBase::SCN_UPDATEUI, this, &FoldController::onUpdateUi);
}

FoldController::~FoldController() = default;

void FoldController::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        m_editor.setFolding(QsciScintilla::BoxedTreeFoldStyle, kFoldMargin);
        m_editor.SendScintilla(B::SCI_SETAUTOMATICFOLD,
                               B::SC_AUTOMATICFOLD_SHOW | B::SC_AUTOMATICFOLD_CHANGE);
        // Edits are ignored while disabled, so the states from before are out of date: start from
        // nothing and compute the page on show right away.
        reset();
        onUpdateUi(0);
    } else {
        m_idle.stop();
        // Open everything before the margin marks go, or folded lines would stay hidden with no
        // mark to open them.
        m_editor.SendScintilla(B::SCI_FOLDALL, B::SC_FOLDACTION_EXPAND);
        m_editor.setFolding(QsciScintilla::NoFoldStyle, kFoldMargin);
    }
}

void FoldController::reset() {
    m_language = languageOf(m_editor);
    m_states.assign(std::size_t(m_editor.lines()), typing::kFoldStart);
    m_good = 0;
    m_known = 0;
    m_editEnd = -1;
}

void FoldController::onModified(int position, int type, int linesAdded) {
    // Setting a fold level raises this signal too, with other type bits; only text changes count.
    if (!m_enabled || !(type & (B::SC_MOD_INSERTTEXT | B::SC_MOD_DELETETEXT)))
        return;
    const int line = int(m_editor.SendScintilla(B::SCI_LINEFROMPOSITION, position));
    const int lines = m_editor.lines();
    // linesAdded may be negative: the unsigned sum wraps and still gives the right size. On a
    // mismatch the states no longer line up with the text, so all are dropped.
    if (std::size_t(lines) != m_states.size() + std::size_t(linesAdded) ||
        line >= int(m_states.size())) {
        reset();
    } else {
        // Each kept state stays with the end of the line it was computed for: the lines after
        // the edit started from it.
        if (linesAdded > 0)
            m_states.insert(m_states.begin() + line, std::size_t(linesAdded), 0);
        else if (linesAdded < 0)
            m_states.erase(m_states.begin() + line, m_states.begin() + line - linesAdded);
        // Lines past the edit keep the states they had: right again once a line ends as before.
        const int known = m_known > line ? std::max(line + 1, m_known + linesAdded) : m_known;
        const int good = m_good > line ? std::max(line + 1, m_good + linesAdded) : m_good;
        m_known = std::min(std::max(known, good), lines);
        if (m_editEnd > line)
            m_editEnd = std::max(line, m_editEnd + linesAdded);
        m_editEnd = std::max(m_editEnd, line + std::max(linesAdded, 0));
        m_good = std::min(m_good, line);
    }
    if (!m_idle.isActive())
        m_idle.start();
}

void FoldController::computeTo(int last, qint64 budgetNs) {
    QElapsedTimer clock;
    clock.start();
    if (!m_enabled)
        return;
    if (languageOf(m_editor) != m_language || std::size_t(m_editor.lines()) != m_states.size())
        reset();
    last = std::min(last, int(m_states.size()) - 1);
    std::string copy;
    for (int n = 0; m_good <= last; ++n) {
        // The clock is read once in 64 lines, first after 63 are done, so even a tiny budget makes
        // progress. A budget of 0 means no limit.
        if (budgetNs > 0 && (n & 63) == 63 && clock.nsecsElapsed() > budgetNs)
            break;
        const int line = m_good;
        const long start = m_editor.SendScintilla(B::SCI_POSITIONFROMLINE, line);
        const long end = m_editor.SendScintilla(B::SCI_GETLINEENDPOSITION, line);
        // A pointer into Scintilla's buffer: the gap moves only for the line it splits.
        const char* text = reinterpret_cast<const char*>(
            m_editor.SendScintilla(B::SCI_GETRANGEPOINTER, start, end - start));
        const std::string_view bytes =
            text ? std::string_view(text, std::size_t(end - start)) : std::string_view();
        const std::uint32_t before =
            line > 0 ? m_states[std::size_t(line - 1)] : typing::kFoldStart;
        const typing::FoldLine fold = typing::foldLine(before, bytes, m_language);
        const int level =
            (B::SC_FOLDLEVELBASE + fold.level) | (fold.header ? B::SC_FOLDLEVELHEADERFLAG : 0);
        if (m_editor.SendScintilla(B::SCI_GETFOLDLEVEL, line) != level)
            m_editor.SendScintilla(B::SCI_SETFOLDLEVEL, line, level);
        const bool same = m_states[std::size_t(line)] == fold.endState;
        m_states[std::size_t(line)] = fold.endState;
        m_good = line + 1;
        // Past the edited lines a line that ends as before leaves the known lines after it right.
        if (same && line >= m_editEnd && m_known > m_good) {
            m_good = m_known;
            m_editEnd = -1;
        }
    }
    if (m_good >= m_known) {
        m_known = m_good;
        m_editEnd = -1;
    }
}

void FoldController::onUpdateUi(int updated) {
    if (!m_enabled)
        return;
    const int first = int(m_editor.SendScintilla(B::SCI_GETFIRSTVISIBLELINE));
    const int shown = int(m_editor.SendScintilla(B::SCI_LINESONSCREEN));
    // Folds hide lines, so the last display line has to be translated to its document line.
    const int lastShown = int(m_editor.SendScintilla(B::SCI_DOCLINEFROMVISIBLE, first + shown));
    // A jump far ahead (Ctrl+End on a large page) gets its levels from the idle slices: the
    // page shows at once and its fold marks follow.
    if (m_good >= first - kAhead)
        computeTo(lastShown + kAhead, kSliceNs);
    if (m_good < int(m_states.size()) && !m_idle.isActive())
        m_idle.start();
    if (updated & B::SC_UPDATE_SELECTION) {
        // A caret placed in a hidden line (find, go to line) opens the folds around it.
        const int line = int(m_editor.SendScintilla(B::SCI_LINEFROMPOSITION,
                                                    m_editor.SendScintilla(B::SCI_GETCURRENTPOS)));
        if (!m_editor.SendScintilla(B::SCI_GETLINEVISIBLE, line)) {
            m_editor.SendScintilla(B::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
            m_editor.SendScintilla(B::SCI_SCROLLCARET);
        }
    }
}

void FoldController::idleSlice() {
    // The interval is 0, so a timer left running with nothing to do would keep the processor busy.
    if (!m_enabled || m_good >= int(m_states.size())) {
        m_idle.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The chunks run without a budget of their own; the time is checked between them.
    while (m_good < int(m_states.size()) && clock.nsecsElapsed() < kSliceNs)
        computeTo(m_good + 500);
    if (m_good >= int(m_states.size()))
        m_idle.stop();
}

void FoldController::foldAll() {
    if (!m_enabled)
        return;
    // Blocks whose headers have no level yet would stay open, so the whole text is computed first,
    // however long it takes.
    computeTo(m_editor.lines());
    m_editor.SendScintilla(B::SCI_FOLDALL, B::SC_FOLDACTION_CONTRACT);
}

void FoldController::unfoldAll() {
    m_editor.SendScintilla(B::SCI_FOLDALL, B::SC_FOLDACTION_EXPAND);
}
