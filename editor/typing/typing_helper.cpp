/*
 * Turns editor events into typing help. Each typed character may first add an end tag and then
 * open or cancel a completion list, while caret and content changes redraw the marks on a tag
 * pair. These paths read a bounded window of bytes around the caret, hand it to the plain
 * functions in namespace typing, and send the answer back to Scintilla as document positions. They
 * share the current settings, the word lists loaded on first need, and the recorded mark ranges,
 * which have to be cleared before new ones are set.
 */
#include "editor/typing/typing_helper.h"

#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/typing/mark_colours.h"
#include "editor/typing/tag_pair.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <cctype>

namespace {

// How far around the caret the rules look: enough for any tag, rule block or the elements open
// around the caret in a hand-written page, and a fixed cost per key whatever the document's size.
constexpr long kWindow = 64 * 1024;
// The words a JavaScript list gathers from the document: this far on either side of the caret.
constexpr long kWordWindow = 256 * 1024;

} // namespace

// Connects the signals and sets up the indicator before applying the default settings. setSettings
// comes last because it may draw pair marks at once, and those use the indicator style set here.
TypingHelper::TypingHelper(CodeEditor& editor, QString namesPath, ReportFailure reportFailure,
                           QObject* parent)
    : QObject(parent), m_editor(editor), m_namesPath(std::move(namesPath)),
      m_reportFailure(std::move(reportFailure)) {
    connect(&editor, &QsciScintillaBase::SCN_CHARADDED, this, &TypingHelper::onCharAdded);
    connect(&editor, &QsciScintillaBase::SCN_UPDATEUI, this, &TypingHelper::onUpdateUi);
    connect(&editor, &QsciScintillaBase::SCN_AUTOCCANCELLED, this,
            [this] { m_openKind = typing::ListKind::None; });
    connect(&editor, &QsciScintillaBase::SCN_AUTOCCOMPLETED, this,
            [this](const char*, int, int, int) { m_openKind = typing::ListKind::None; });
    editor.SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kPairIndicator,
                         QsciScintillaBase::INDIC_ROUNDBOX);
    // Alpha runs from 0 to 255, so 40 gives a faint fill inside a fully opaque outline, and
    // drawing it under the text keeps the letters readable.
    editor.SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, kPairIndicator, 40);
    editor.SendScintilla(QsciScintillaBase::SCI_INDICSETOUTLINEALPHA, kPairIndicator, 255);
    editor.SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kPairIndicator, 1);
    editor.installEventFilter(this);
    setSettings(m_settings);
}

// Returning true consumes the key, so the editor never sees it. Ctrl+Shift+M is consumed even when
// jumpToPartner finds nothing, and neither shortcut depends on the editor being writable.
bool TypingHelper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped because the comparison below is exact: with it set, an
        // otherwise matching combination would fail.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (key->key() == Qt::Key_Space) {
                showList();
                return true;
            }
            if (key->key() == Qt::Key_M) {
                jumpToPartner();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

TypingHelper::~TypingHelper() = default;

// Stores the settings and brings what is already on screen into line with them: an open list is
// cancelled when lists go off, and marks are drawn or removed at once instead of at the next caret
// move.
void TypingHelper::setSettings(const TypingSettings& settings) {
    m_settings = settings;
    if (!settings.lists && m_editor.isListActive())
        m_editor.cancelList();
    // No colour equals -1, so the next applyColours cannot return early and sets every mark colour
    // again.
    m_background = -1;
    if (settings.matching) {
        m_editor.setBraceMatching(QsciScintilla::SloppyBraceMatch);
        markPairs();
    } else {
        m_editor.setBraceMatching(QsciScintilla::NoBraceMatch);
        // Switching the mode off only stops later matching. Passing -1 for both positions removes
        // a bracket highlight that is already drawn.
        m_editor.SendScintilla(QsciScintillaBase::SCI_BRACEHIGHLIGHT, -1L, -1L);
        clearPairMarks();
    }
}

// Maps the scheme's name to a language. No scheme, or any other name, gives None, which turns off
// lists, end tags and tag marks; bracket matching does not depend on it.
typing::Language TypingHelper::documentLanguage() const {
    const HighlightScheme* scheme = m_editor.highlighter();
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

// Loads the lists once and returns the same object from then on.
const typing::WebNames& TypingHelper::names() {
    if (m_names)
        return *m_names;
    QFile file(m_namesPath);
    QString reason;
    std::optional<typing::WebNames> parsed;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        parsed = typing::parseWebNames(std::string_view(bytes.constData(), bytes.size()));
        if (!parsed)
            reason = QCoreApplication::translate("TypingHelper", "файл повреждён");
    }
    // A failure stores empty lists too, so m_names is set either way: the file is not read again
    // and the failure is reported once. Moving out of parsed leaves the optional engaged, so the
    // test below still tells success from failure.
    m_names = parsed ? std::move(*parsed) : typing::WebNames{};
    if (!parsed && m_reportFailure)
        m_reportFailure(m_namesPath, reason);
    return *m_names;
}

long TypingHelper::caret() const {
    return m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
}

// Returns up to `bytes` bytes ending at position, fewer near the start of the document. With
// position 10 and bytes 64 it returns the first 10.
std::string TypingHelper::textBefore(long position, long bytes) const {
    const long start = std::max(0L, position - bytes);
    std::string text(std::size_t(position - start), '\0');
    if (!text.empty()) {
        // SCI_GETTEXTRANGE writes a terminating zero after the text, hence one byte more than the
        // range; the copy leaves it out.
        std::string buffer(text.size() + 1, '\0');
        m_editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, position, buffer.data());
        text.assign(buffer.data(), text.size());
    }
    return text;
}

// The mirror of textBefore, cut off at the document's end. At the end itself the buffer holds only
// the place for the terminating zero, and removing that gives an empty string.
std::string TypingHelper::textAfter(long position, long bytes) const {
    const long length = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long end = std::min(length, position + bytes);
    std::string buffer(std::size_t(std::max(0L, end - position)) + 1, '\0');
    if (end > position)
        m_editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, position, end, buffer.data());
    buffer.pop_back();
    return buffer;
}

// Runs after the character is in the document, so the text before the caret already includes it.
void TypingHelper::onCharAdded(int ch) {
    if (m_editor.isReadOnly())
        return;
    // The end tag goes in after the caret, so the text before the caret that the list rules read
    // below is the same whether or not one was added.
    if (m_settings.closeTags && ch == '>')
        closeTag();
    if (!m_settings.lists)
        return;
    const typing::Language language = documentLanguage();
    if (language == typing::Language::None)
        return;
    const typing::Context context = typing::contextAt(textBefore(caret(), kWindow), language);
    if (m_editor.isListActive()) {
        // Scintilla moves the open list to the name typed so far (and hides it when nothing
        // fits); a character that cannot continue the name closes it and stays as typed.
        if (context.kind == typing::ListKind::None || context.prefix.empty())
            m_editor.cancelList();
        return;
    }
    // A list opens by itself only at a name's first letter or right after "</". Typing "<d" gives
    // the prefix "d" and opens one; if it is then dismissed, typing "i" makes the prefix "di" and
    // does not bring it back.
    const bool firstLetter = context.prefix.size() == 1 && context.prefix.front() == char(ch);
    const bool endTag = context.kind == typing::ListKind::EndTag && context.prefix.empty() &&
                        ch == '/' && !context.tag.empty();
    if (context.kind != typing::ListKind::None && (firstLetter || endTag))
        open(context);
}

// Unlike onCharAdded, this puts no condition on the prefix: an empty one lists every name that
// fits the place, and a caret in the middle of a name works too.
void TypingHelper::showList() {
    if (!m_settings.lists)
        return;
    const typing::Language language = documentLanguage();
    if (language == typing::Language::None)
        return;
    open(typing::contextAt(textBefore(caret(), kWindow), language));
}

// Shows the names for the context, or closes an open list when there are none. Document words are
// gathered only for JavaScript, as that reads the much larger word window.
void TypingHelper::open(const typing::Context& context) {
    std::vector<std::string> jsWords;
    if (context.kind == typing::ListKind::JsWord) {
        const long at = caret();
        const std::string before = textBefore(at, kWordWindow);
        const std::string after = textAfter(at, kWordWindow);
        // The word being typed may go on after the caret: it is not offered to itself.
        std::size_t tail = 0;
        while (tail < after.size() && (std::isalnum((unsigned char)after[tail]) ||
                                       after[tail] == '_' || after[tail] == '$'))
            ++tail;
        // The offset passed is where the word under the caret ends. With "let foo; fo" before the
        // caret and "o" after it, that is 11 + 1 = 12, so the second "foo" is skipped while the
        // first, ending at 7, is still offered.
        jsWords = typing::wordsOf(before + after, before.size() + tail);
    }
    if (context.kind == typing::ListKind::None) {
        if (m_editor.isListActive())
            m_editor.cancelList();
        return;
    }
    const std::vector<std::string> items = typing::listFor(context, names(), jsWords);
    if (items.empty()) {
        if (m_editor.isListActive())
            m_editor.cancelList();
        return;
    }
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty())
            list += '\n';
        list += item;
    }
    // Has to name the same kinds that listFor filters with regard to case, or Scintilla would
    // match the typed text by a different rule than the one that built the list.
    const bool matchCase =
        context.kind == typing::ListKind::Entity || context.kind == typing::ListKind::JsWord;
    using B = QsciScintillaBase;
    m_editor.SendScintilla(B::SCI_AUTOCSETSEPARATOR, '\n');
    m_editor.SendScintilla(B::SCI_AUTOCSETIGNORECASE, matchCase ? 0 : 1);
    // Custom order keeps the items as listFor sorted them. Entities are not in plain byte order
    // there, which a list declared as presorted would need.
    m_editor.SendScintilla(B::SCI_AUTOCSETORDER, B::SC_ORDER_CUSTOM);
    m_editor.SendScintilla(B::SCI_AUTOCSETAUTOHIDE, 1);
    // A single remaining name is shown, not inserted without being chosen.
    m_editor.SendScintilla(B::SCI_AUTOCSETCHOOSESINGLE, 0L);
    m_editor.SendScintilla(B::SCI_AUTOCSETMAXHEIGHT, 10);
    // The first argument is how many bytes before the caret are already typed, so that Scintilla
    // selects by them and replaces them on completion.
    m_editor.SendScintilla(B::SCI_AUTOCSHOW, context.prefix.size(), list.c_str());
    m_openKind = context.kind;
}

// Typing the last character of "<div>" gives "<div></div>" with the caret between the tags.
// Nothing is added when the same end tag already follows past white space, so retyping a ">" does
// not double it.
void TypingHelper::closeTag() {
    const typing::Language language = documentLanguage();
    if (language != typing::Language::Html)
        return;
    const long at = caret();
    const std::string name = typing::elementToClose(textBefore(at, kWindow), language);
    if (name.empty() || typing::endTagFollows(textAfter(at, 1024), name))
        return;
    const std::string endTag = "</" + name + ">";
    // Inserted at the caret, which stays before it.
    m_editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, endTag.c_str());
}

void TypingHelper::onUpdateUi(int updated) {
    if (!m_settings.matching)
        return;
    // Updates that report only scrolling leave the pair unchanged and skip the search.
    if (updated & (QsciScintillaBase::SC_UPDATE_SELECTION | QsciScintillaBase::SC_UPDATE_CONTENT))
        markPairs();
}

void TypingHelper::applyColours() {
    // The editor's background may change with the options: the marks follow it.
    const long back = m_editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0);
    if (back == m_background)
        return;
    m_background = back;
    // Scintilla's colours are 0xBBGGRR.
    const QColor background(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
    const QColor mark = typing::markColour(background);
    m_editor.SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kPairIndicator, mark);
    m_editor.setMatchedBraceForegroundColor(mark);
    m_editor.setMatchedBraceBackgroundColor(background);
    const QColor red(0xC0, 0, 0);
    m_editor.setUnmatchedBraceForegroundColor(
        typing::contrastRatio(red, background) >= 3.0 ? red : QColor(0xFF, 0x80, 0x80));
    m_editor.setUnmatchedBraceBackgroundColor(background);
}

// A negative m_markStart means nothing is marked; the four positions are set and reset together.
void TypingHelper::clearPairMarks() {
    using B = QsciScintillaBase;
    if (m_markStart < 0)
        return;
    const long length = m_editor.SendScintilla(B::SCI_GETLENGTH);
    m_editor.SendScintilla(B::SCI_SETINDICATORCURRENT, kPairIndicator);
    for (auto [start, end] : {std::pair{m_markStart, m_markEnd}, {m_partnerStart, m_partnerEnd}}) {
        // The text may have become shorter since the marks were set. A mark at 15 to 30 in a
        // document now 20 bytes long is cleared from 15 to 20, and one wholly past the end is
        // skipped.
        start = std::min(start, length);
        end = std::min(end, length);
        if (end > start)
            m_editor.SendScintilla(B::SCI_INDICATORCLEARRANGE, start, end - start);
    }
    m_markStart = m_markEnd = m_partnerStart = m_partnerEnd = -1;
}

// Old marks go before the language is checked, so they also disappear once the document is no
// longer HTML.
void TypingHelper::markPairs() {
    using B = QsciScintillaBase;
    applyColours();
    clearPairMarks();
    if (documentLanguage() != typing::Language::Html)
        return;
    const long at = caret();
    const long start = std::max(0L, at - kWindow);
    const std::string window = textBefore(at, kWindow) + textAfter(at, kWindow);
    // The pair's offsets count from the window's start. With the caret at 100000 the window starts
    // at 34464, so offset 65000 in it is position 99464 in the document.
    const auto pair = typing::tagPairAt(window, std::size_t(at - start));
    if (!pair)
        return;
    m_markStart = start + long(pair->at.start);
    m_markEnd = start + long(pair->at.end);
    m_partnerStart = start + long(pair->partner.start);
    m_partnerEnd = start + long(pair->partner.end);
    m_editor.SendScintilla(B::SCI_SETINDICATORCURRENT, kPairIndicator);
    m_editor.SendScintilla(B::SCI_INDICATORFILLRANGE, m_markStart, m_markEnd - m_markStart);
    m_editor.SendScintilla(B::SCI_INDICATORFILLRANGE, m_partnerStart,
                           m_partnerEnd - m_partnerStart);
}

// A tag pair in HTML comes first; without one, brackets are tried in any language.
bool TypingHelper::jumpToPartner() {
    using B = QsciScintillaBase;
    const long at = caret();
    if (documentLanguage() == typing::Language::Html) {
        const long start = std::max(0L, at - kWindow);
        const std::string window = textBefore(at, kWindow) + textAfter(at, kWindow);
        if (const auto pair = typing::tagPairAt(window, std::size_t(at - start))) {
            const long to = start + long(pair->partner.start);
            m_editor.SendScintilla(B::SCI_GOTOPOS, to);
            return true;
        }
    }
    // The bracket right after the caret wins over the one before it. At the document's start the
    // second position is -1 and is skipped.
    for (const long position : {at, at - 1}) {
        if (position < 0)
            continue;
        const long other = m_editor.SendScintilla(B::SCI_BRACEMATCH, position, 0L);
        if (other >= 0) {
            m_editor.SendScintilla(B::SCI_GOTOPOS, other);
            return true;
        }
    }
    return false;
}
