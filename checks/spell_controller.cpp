/*
 * Underlines misspelled words in the editor, working in short slices from a zero timer so that
 * typing stays smooth. For each line it keeps the scanner state at the line's start and whether
 * its words were checked; edits invalidate part of this, and idleStep restores it, the states in
 * order from the top and the words once a line's state is known. The dictionaries load on a worker
 * thread, and no checking happens until loaded() has the checker. The context menu reads the word
 * back from the underline and offers replacements, or accepts the word and has all the lines
 * checked again.
 */
#include "checks/spell_controller.h"

#include "checks/check_marks.h"
#include "checks/spell_checker.h"
#include "checks/spell_words.h"
#include "core/prompter.h"
#include "editor/code_editor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

using S = QsciScintillaBase;

constexpr int kSliceMilliseconds = 3;        // idle work per turn: a key waits at most this long
constexpr long kLongestCheckedLine = 200000; // bytes; longer lines are left unchecked
const QColor kUnderline(0xE0, 0x00, 0x00);

// UTF-8 length of the UTF-16 unit at i (a surrogate pair counts 2 + 2).
int utf8Length(char16_t c) {
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c >= 0xD800 && c <= 0xDFFF)
        return 2;
    return 3;
}

} // namespace

SpellController::SpellController(CodeEditor& editor, Prompter& prompter, QString dictionaryFolder,
                                 QString userDictionary, QObject* parent)
    : QObject(parent), m_editor(editor), m_prompter(prompter), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("Spelling"));
    // Each timeout does one slice and schedule() starts the timer again while work is left, so the
    // event loop handles input between slices.
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &SpellController::idleStep);

    m_editor.SendScintilla(S::SCI_INDICSETSTYLE, check_marks::kSpellingIndicator,
                           S::INDIC_SQUIGGLE);
    m_editor.SendScintilla(S::SCI_INDICSETFORE, check_marks::kSpellingIndicator, kUnderline);

    // Also fires for the indicator changes made here; onModified lets only inserted and deleted
    // text through.
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int linesAdded, int, int, int, int,
                   int) { onModified(position, type, linesAdded); });
    connect(&m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { schedule(); });
    // A mouse's menu request comes to the viewport, the keyboard's to the editor.
    m_editor.viewport()->installEventFilter(this);
    m_editor.installEventFilter(this);

    // Reading the Russian dictionary takes a moment: off the window's thread.
    auto slot = std::make_shared<std::unique_ptr<SpellChecker>>();
    m_loader = QThread::create([slot, dictionaryFolder, userDictionary] {
        *slot = std::make_unique<SpellChecker>(dictionaryFolder, userDictionary);
    });
    // With this as the context, the handler runs on this object's thread after the worker is done,
    // so the checker is never used by both at once. The connection goes away with the controller.
    connect(m_loader, &QThread::finished, this, [this, slot] {
        m_loader->deleteLater();
        m_loader = nullptr;
        loaded(std::move(*slot));
    });
    m_loader->start();
}

SpellController::~SpellController() {
    if (m_loader) {
        // A QThread must not be destroyed while it runs, so closing waits until the dictionaries
        // have been read.
        m_loader->wait();
        delete m_loader;
    }
}

void SpellController::loaded(std::unique_ptr<SpellChecker> checker) {
    m_checker = std::move(checker);
    reset();
    emit ready();
    if (m_enabled && !m_reportedMissing && !m_checker->missingPackages().isEmpty()) {
        // Set before the message is shown, so that a call arriving while it is open can't show it
        // again.
        m_reportedMissing = true;
        m_prompter.message(m_editor.window(), Prompter::Icon::Warning, tr("Проверка орфографии"),
                           tr("Не найден словарь для проверки орфографии. Установите пакет: %1.")
                               .arg(m_checker->missingPackages().join(QStringLiteral(", "))));
    }
}

void SpellController::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!on) {
        m_timer->stop();
        clearAll();
        m_lines.clear();
        return;
    }
    // Before the checker has loaded there is nothing to start; loaded() then calls reset() and
    // reports missing dictionaries itself.
    if (m_checker) {
        reset();
        if (!m_reportedMissing && !m_checker->missingPackages().isEmpty()) {
            m_reportedMissing = true;
            m_prompter.message(
                m_editor.window(), Prompter::Icon::Warning, tr("Проверка орфографии"),
                tr("Не найден словарь для проверки орфографии. Установите пакет: %1.")
                    .arg(m_checker->missingPackages().join(QStringLiteral(", "))));
        }
    }
}

// m_validStates is the number of lines from the top whose start state is known, and all lines
// before m_firstUnchecked are checked. The loop is needed because lines beyond m_firstUnchecked
// may have been checked early while they were on screen.
bool SpellController::isIdle() const {
    const int size = static_cast<int>(m_lines.size());
    if (m_validStates < size)
        return false;
    for (int i = m_firstUnchecked; i < size; ++i) {
        if (!m_lines[static_cast<std::size_t>(i)].checked)
            return false;
    }
    return true;
}

void SpellController::reset() {
    if (!m_enabled || !m_checker)
        return;
    clearAll();
    m_lines.assign(static_cast<std::size_t>(std::max(1, m_editor.lineCount())), Line{});
    m_validStates = 1;
    // No line index is greater than this, so advanceState can't take the default states of the new
    // lines for ones computed earlier.
    m_convergeAfter = static_cast<int>(m_lines.size());
    m_firstUnchecked = 0;
    schedule();
}

// For a change in the accepted words and not in the text: the start states stay valid and only the
// words are looked up again.
void SpellController::recheckAll() {
    for (Line& line : m_lines)
        line.checked = false;
    m_firstUnchecked = 0;
    schedule();
}

void SpellController::onModified(int position, int type, int linesAdded) {
    if (!m_enabled || !m_checker || !(type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT)))
        return;
    const int line = static_cast<int>(m_editor.SendScintilla(S::SCI_LINEFROMPOSITION, position));
    const int size = static_cast<int>(m_lines.size());
    // The table doesn't match the document, so build it anew instead of patching it.
    if (line >= size) {
        reset();
        return;
    }
    if (linesAdded > 0) {
        m_lines.insert(m_lines.begin() + line + 1, static_cast<std::size_t>(linesAdded), Line{});
    } else if (linesAdded < 0) {
        // Limited to the entries after the line, so the erase can't run past the end.
        const int removed = std::min(-linesAdded, size - line - 1);
        m_lines.erase(m_lines.begin() + line + 1, m_lines.begin() + line + 1 + removed);
    }
    if (static_cast<int>(m_lines.size()) != m_editor.lineCount()) {
        reset();
        return;
    }
    m_lines[static_cast<std::size_t>(line)].checked = false;
    if (m_convergeAfter > line)
        m_convergeAfter += linesAdded;
    m_convergeAfter = std::max(m_convergeAfter, line + std::max(linesAdded, 0) + 1);
    // A line's start state depends only on the text before it, so the edited line keeps its own
    // and the lines after it have to be worked out again.
    m_validStates = std::min(m_validStates, line + 1);
    m_firstUnchecked = std::min(m_firstUnchecked, line);
    schedule();
}

// The isIdle() test is what lets the work end; without it the zero timer would fire for ever.
void SpellController::schedule() {
    if (m_enabled && m_checker && !m_timer->isActive() && !isIdle())
        m_timer->start();
}

// Finds the start state of the first line that lacks one by scanning the line before it, line end
// included. Returns false when all the states are known. m_validStates must be at least 1, as
// reset() leaves it.
bool SpellController::advanceState() {
    const int size = static_cast<int>(m_lines.size());
    const int i = m_validStates;
    if (i >= size)
        return false;
    const long from = m_editor.SendScintilla(S::SCI_POSITIONFROMLINE, i - 1);
    const long to = m_editor.SendScintilla(S::SCI_POSITIONFROMLINE, i);
    const auto* bytes = reinterpret_cast<const char*>(
        m_editor.SendScintilla(S::SCI_GETRANGEPOINTER, from, to - from));
    markup_scan::State state = m_lines[static_cast<std::size_t>(i - 1)].start;
    if (bytes)
        markup_scan::scan(bytes, to - from, state, [](qsizetype, qsizetype, markup_scan::Kind) {});
    Line& next = m_lines[static_cast<std::size_t>(i)];
    if (!(next.start == state)) {
        next.start = state;
        next.checked = false;
        m_firstUnchecked = std::min(m_firstUnchecked, i);
    } else if (i > m_convergeAfter) {
        // The states from here on are the ones kept before the edit.
        m_validStates = size;
        return true;
    }
    m_validStates = i + 1;
    return true;
}

// Remembers each answer, as the same words come up again and again and a dictionary lookup costs
// more than a hash lookup. The cache is emptied whole when it passes 500000 words. m_checker must
// be set.
bool SpellController::isCorrect(const QString& word) {
    const auto it = m_known.constFind(word);
    if (it != m_known.constEnd())
        return *it;
    if (m_known.size() > 500000)
        m_known.clear();
    const bool correct = m_checker->isCorrect(word);
    m_known.insert(word, correct);
    return correct;
}

void SpellController::checkLine(int line) {
    Line& info = m_lines[static_cast<std::size_t>(line)];
    // Set before the early returns below, so that an empty or overlong line counts as done;
    // otherwise idleStep would pick it again and again.
    info.checked = true;
    const long start = m_editor.SendScintilla(S::SCI_POSITIONFROMLINE, line);
    const long end = m_editor.SendScintilla(S::SCI_GETLINEENDPOSITION, line);
    m_editor.SendScintilla(S::SCI_SETINDICATORCURRENT, check_marks::kSpellingIndicator);
    m_editor.SendScintilla(S::SCI_INDICATORCLEARRANGE, start, end - start);
    if (end <= start || end - start > kLongestCheckedLine)
        return;
    const auto* bytes = reinterpret_cast<const char*>(
        m_editor.SendScintilla(S::SCI_GETRANGEPOINTER, start, end - start));
    if (!bytes)
        return;
    // A copy, because scan moves the state on while info.start must stay that of the line's start.
    markup_scan::State state = info.start;
    struct Run {
        qsizetype begin, end;
    };
    std::vector<Run> runs;
    markup_scan::scan(bytes, end - start, state,
                      [&](qsizetype b, qsizetype e, markup_scan::Kind k) {
                          if (k != markup_scan::Kind::Preformatted)
                              runs.push_back({b, e});
                      });
    std::vector<std::pair<long, long>> wrong;
    for (const Run& run : runs) {
        const QString text = QString::fromUtf8(bytes + run.begin, run.end - run.begin);
        // Words come in UTF-16 units but indicators need bytes, so unit and byte move forward
        // together, which relies on the words being in order. If a run starts at byte 103 and
        // holds "это кот", the second word begins at unit 4: 2 + 2 + 2 + 1 bytes on, at 110, and
        // is 6 bytes long.
        qsizetype unit = 0;
        long byte = start + static_cast<long>(run.begin);
        for (const spell_words::Word& w : spell_words::words(text)) {
            for (; unit < w.begin; ++unit)
                byte += utf8Length(text.at(unit).unicode());
            long wordBytes = 0;
            for (qsizetype k = w.begin; k < w.end; ++k)
                wordBytes += utf8Length(text.at(k).unicode());
            if (!isCorrect(text.mid(w.begin, w.end - w.begin)))
                wrong.emplace_back(byte, wordBytes);
        }
    }
    // The marks are set after the whole line has been read, so the pointer into Scintilla's text
    // isn't used across these calls.
    m_editor.SendScintilla(S::SCI_SETINDICATORCURRENT, check_marks::kSpellingIndicator);
    for (const auto& [position, length] : wrong)
        m_editor.SendScintilla(S::SCI_INDICATORFILLRANGE, position, length);
}

void SpellController::idleStep() {
    if (!m_enabled || !m_checker)
        return;
    // Indexing by document line is only right while the table and the document have the same
    // number of lines.
    if (static_cast<int>(m_lines.size()) != m_editor.lineCount()) {
        reset();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const int size = static_cast<int>(m_lines.size());
    // With folded or wrapped lines the rows on screen differ from document lines, hence the
    // conversion.
    const int firstVisible = static_cast<int>(m_editor.SendScintilla(
        S::SCI_DOCLINEFROMVISIBLE, m_editor.SendScintilla(S::SCI_GETFIRSTVISIBLELINE)));
    const int lastVisible =
        std::min(size - 1,
                 static_cast<int>(m_editor.SendScintilla(
                     S::SCI_DOCLINEFROMVISIBLE, m_editor.SendScintilla(S::SCI_GETFIRSTVISIBLELINE) +
                                                    m_editor.SendScintilla(S::SCI_LINESONSCREEN))));
    auto timeLeft = [&clock] { return clock.elapsed() < kSliceMilliseconds; };

    // The shown lines first: their start states, then their words.
    while (m_validStates <= lastVisible && timeLeft()) {
        // In groups of 256, so that the clock isn't read for each line.
        for (int k = 0; k < 256 && m_validStates <= lastVisible; ++k)
            advanceState();
    }
    // A line can be checked only when its start state is known, so the loop stops at m_validStates
    // if time ran out above.
    for (int i = firstVisible; i <= lastVisible && i < m_validStates && timeLeft(); ++i) {
        if (!m_lines[static_cast<std::size_t>(i)].checked)
            checkLine(i);
    }
    // Then the rest of the document.
    while (timeLeft()) {
        // All the start states come before the remaining words, so the line picked below is sure
        // to have a valid one.
        if (m_validStates < size) {
            for (int k = 0; k < 256 && advanceState(); ++k) {
            }
            continue;
        }
        while (m_firstUnchecked < size &&
               m_lines[static_cast<std::size_t>(m_firstUnchecked)].checked)
            ++m_firstUnchecked;
        if (m_firstUnchecked >= size)
            break;
        checkLine(m_firstUnchecked);
    }
    schedule();
}

// Works without returning to the event loop. The time is tested between slices, so the call may
// overrun the limit by one slice.
void SpellController::checkAllNow(int maxMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (m_enabled && m_checker && !isIdle() && clock.elapsed() < maxMilliseconds)
        idleStep();
}

void SpellController::clearAll() {
    const long length = m_editor.SendScintilla(S::SCI_GETLENGTH);
    m_editor.SendScintilla(S::SCI_SETINDICATORCURRENT, check_marks::kSpellingIndicator);
    m_editor.SendScintilla(S::SCI_INDICATORCLEARRANGE, 0, length);
}

bool SpellController::underlinedWordAt(long position, long* start, long* end) const {
    const long length = m_editor.SendScintilla(S::SCI_GETLENGTH);
    // A click or caret right after the last letter gives the position past the word. For a word at
    // bytes 10 to 15, position 16 isn't marked but 15 is.
    for (long p : {position, position - 1}) {
        if (p < 0 || p >= length)
            continue;
        if (m_editor.SendScintilla(S::SCI_INDICATORVALUEAT, check_marks::kSpellingIndicator, p)) {
            *start =
                m_editor.SendScintilla(S::SCI_INDICATORSTART, check_marks::kSpellingIndicator, p);
            *end = m_editor.SendScintilla(S::SCI_INDICATOREND, check_marks::kSpellingIndicator, p);
            return *end > *start;
        }
    }
    return false;
}

void SpellController::attachContextMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillMenu(menu); });
}

bool SpellController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the filter also sees the events of an editor being destroyed.
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_editor.viewport() || watched == &m_editor)) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // Event positions are relative to the widget that got the event, while Scintilla wants
        // viewport coordinates. A request not made by mouse uses the caret's place instead.
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            m_menuPoint = watched == &m_editor
                              ? m_editor.viewport()->mapFrom(&m_editor, menuEvent->pos())
                              : menuEvent->pos();
        } else {
            const long caret = m_editor.SendScintilla(S::SCI_GETCURRENTPOS);
            m_menuPoint = QPoint(
                static_cast<int>(m_editor.SendScintilla(S::SCI_POINTXFROMPOSITION, 0, caret)),
                static_cast<int>(m_editor.SendScintilla(S::SCI_POINTYFROMPOSITION, 0, caret)));
        }
        m_menuPointKnown = true;
    }
    return QObject::eventFilter(watched, event);
}

void SpellController::fillMenu(QMenu* menu) {
    // The menu is kept between openings, so the entries of the last one go first, even when no
    // word is found this time.
    for (QAction* action : m_menuEntries) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_menuEntries.clear();
    if (!m_enabled || !m_checker || !m_menuPointKnown)
        return;
    // Used up by one opening, so a menu shown without a new request doesn't offer words for an old
    // place.
    m_menuPointKnown = false;
    const long position = m_editor.SendScintilla(S::SCI_POSITIONFROMPOINTCLOSE,
                                                 static_cast<unsigned long>(m_menuPoint.x()),
                                                 static_cast<long>(m_menuPoint.y()));
    long start = 0;
    long end = 0;
    // The position is negative when the point isn't close to any character.
    if (position < 0 || !underlinedWordAt(position, &start, &end))
        return;
    const QString word = m_editor.text(static_cast<int>(start), static_cast<int>(end));
    // Each entry goes in before this action, so they keep the order in which they are added. In an
    // empty menu it is null and insertAction appends.
    QAction* first = menu->actions().value(0);
    auto add = [&](QAction* action) {
        menu->insertAction(first, action);
        m_menuEntries.push_back(action);
    };
    QPointer<SpellController> self(this);
    const QStringList suggestions = m_checker->suggestions(word, 7);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, menu);
        action->setObjectName(QStringLiteral("SpellSuggestion"));
        connect(action, &QAction::triggered, this, [this, start, end, word, suggestion] {
            if (m_editor.text(static_cast<int>(start), static_cast<int>(end)) != word)
                return; // the text moved on since the menu opened
            m_editor.SendScintilla(S::SCI_SETSEL, start, end);
            m_editor.replaceSelectedText(suggestion);
        });
        add(action);
    }
    // A disabled entry shows that the word was looked up and nothing was found.
    if (suggestions.isEmpty()) {
        auto* none = new QAction(tr("(нет вариантов)"), menu);
        none->setEnabled(false);
        add(none);
    }
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    add(separator);
    auto* skip = new QAction(tr("Пропустить"), menu);
    skip->setObjectName(QStringLiteral("SpellIgnore"));
    connect(skip, &QAction::triggered, this, [this, word] {
        m_checker->ignore(word);
        // The cache holds false for this word and is asked before the checker, so without this the
        // recheck would underline it again.
        m_known.insert(word, true);
        recheckAll();
    });
    add(skip);
    auto* learn = new QAction(tr("Добавить в словарь"), menu);
    learn->setObjectName(QStringLiteral("SpellAdd"));
    connect(learn, &QAction::triggered, this, [this, word] {
        QString error;
        const bool written = m_checker->addToUserDictionary(word, &error);
        // Done even when writing failed, since the checker accepts the word for this run either
        // way.
        m_known.insert(word, true);
        recheckAll();
        if (!written)
            m_prompter.fileError(m_editor.window(), m_checker->userDictionaryPath(), error);
    });
    add(learn);
    auto* after = new QAction(menu);
    after->setSeparator(true);
    add(after);
}
