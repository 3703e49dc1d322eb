#include "editor/code_editor.h"

#include "core/cp1251.h"
#include "editor/dialog_box_keys.h"
#include "editor/editor_font.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/scheme_lexer.h"
#include "editor/highlighting/state_scan.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Markers and indicators above the numbers QScintilla and lexers hand out themselves.
constexpr int kArrowMarker = 20;
constexpr int kActiveLineMarker = 21;
constexpr int kActiveTextIndicator = 31;
constexpr int kLineNumberMargin = 0;
// Scintilla reports the moment before each change and undo markers passed; see
// onScintillaModified() for why not the changes themselves.
constexpr int kModEvents = QsciScintillaBase::SC_MOD_BEFOREINSERT |
                           QsciScintillaBase::SC_MOD_BEFOREDELETE |
                           QsciScintillaBase::SC_MOD_CONTAINER;

const QColor kSelectionText(0xF8, 0xF8, 0xF8);
const QColor kSelectionBack(0x63, 0x72, 0x8D);
const QColor kGutter(0xF8, 0xF8, 0xF8);
const QColor kActiveText(0xFF, 0xFF, 0x00); // yellow
const QColor kActiveBack(0x00, 0x00, 0x80); // navy
const QColor kArrowFill(0x00, 0xFF, 0x00);  // lime
const QColor kArrowOutline(0x80, 0x80, 0x80);
const QColor kUrlText(0x00, 0x00, 0xFF);
const QColor kUrlBack(0xFF, 0xFF, 0xFF);

// QScintilla's own accessible interface counts characters from the start of the document on
// every caret move once an assistive tool listens, which makes each key near the end of a large
// file slow; a plain widget interface keeps the editor visible to such tools without that cost.
// (Its per-edit counting is avoided by the notification mask, see onScintillaModified().)
QAccessibleInterface* plainAccessible(const QString&, QObject* object) {
    if (auto* editor = qobject_cast<QsciScintillaBase*>(object))
        return new QAccessibleWidget(editor, QAccessible::EditableText);
    return nullptr;
}

void installPlainAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(plainAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

editor_text::DocumentBytes documentBytes(const QsciScintillaBase& editor) {
    // Asking for each side of the gap separately keeps Scintilla from moving the gap.
    editor_text::DocumentBytes doc;
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long gap = std::min(length, editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION));
    doc.firstSize = gap;
    doc.secondSize = length - gap;
    if (doc.firstSize > 0)
        doc.first = reinterpret_cast<const char*>(
            editor.SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, 0UL, 0L + gap));
    if (doc.secondSize > 0)
        doc.second = reinterpret_cast<const char*>(editor.SendScintilla(
            QsciScintillaBase::SCI_GETRANGEPOINTER, ulong(gap), 0L + doc.secondSize));
    return doc;
}

} // namespace

// One user action or API call: its changes form one undo step (unless a run of typing holds
// the group), inserted text is brought to the editor's form when it closes, and textEdited is
// raised once, after the editor is consistent again. Undo and redo run without a group.
class CodeEditor::EditScope {
public:
    enum Mode { Group, InRun, NoGroup };
    explicit EditScope(CodeEditor& editor, Mode mode = Group) : m_editor(editor) {
        if (m_editor.m_editDepth++ > 0)
            return;
        m_editor.finishRawChanges();
        if (mode != InRun)
            m_editor.closeRun();
        if (mode == Group)
            m_editor.openGroup(m_editor.m_scopeGroup);
    }
    ~EditScope() {
        if (m_editor.m_editDepth == 1) {
            m_editor.flushPendingChange();
            m_editor.applyFixes();
            m_editor.flushPendingChange();
            m_editor.closeGroup(m_editor.m_scopeGroup);
            m_editor.closeGroup(m_editor.m_rawGroup); // changes made inside a NoGroup scope
            if (m_editor.m_rawEditPending) {
                m_editor.m_rawEditPending = false;
                m_editor.m_editPending = true;
            }
        }
        if (--m_editor.m_editDepth == 0 && m_editor.m_editPending) {
            m_editor.m_editPending = false;
            emit m_editor.textEdited();
        }
    }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    CodeEditor& m_editor;
};

// A change the editor makes on its own (trailing spaces removed, spaces filled in for a caret
// column): no textEdited, and when it starts an undo step, that step goes with the one before.
class CodeEditor::QuietEdit {
public:
    explicit QuietEdit(CodeEditor& editor) : m_editor(editor) { ++m_editor.m_quietDepth; }
    ~QuietEdit() { --m_editor.m_quietDepth; }
    QuietEdit(const QuietEdit&) = delete;
    QuietEdit& operator=(const QuietEdit&) = delete;

private:
    CodeEditor& m_editor;
};

namespace {

// API writes work on a read-only editor too (read-only keeps the user from typing).
class Writable {
public:
    explicit Writable(QsciScintillaBase& editor)
        : m_editor(editor), m_readOnly(editor.SendScintilla(QsciScintillaBase::SCI_GETREADONLY)) {
        if (m_readOnly)
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 0UL);
    }
    ~Writable() {
        if (m_readOnly)
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 1UL);
    }
    Writable(const Writable&) = delete;
    Writable& operator=(const Writable&) = delete;

private:
    QsciScintillaBase& m_editor;
    bool m_readOnly;
};

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) {
    installPlainAccessibility();

    setUtf8(true);
    setEolMode(EolWindows);
    sci(SCI_SETPASTECONVERTENDINGS, 1);
    setTabWidth(4);
    setIndentationsUseTabs(false);
    setAutoIndent(false); // Enter is handled here: the indent stops at the caret column
    sci(SCI_SETMULTIPLESELECTION, 0);
    sci(SCI_SETMODEVENTMASK, kModEvents);
    setProperty(SchemeLexer::kReportsEditsProperty, true); // see onScintillaModified()
    // Styling of what lies before the shown page (after Ctrl+End) goes on in idle time.
    sci(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);

    // The fixed look: 13-pixel "Courier New", or a fixed-pitch face in its place (Scintilla
    // takes sizes in points).
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(13.0 * 72.0 / qMax(1, logicalDpiY()));
    setFont(font);
    setColor(Qt::black);
    setPaper(Qt::white);
    setSelectionForegroundColor(kSelectionText);
    setSelectionBackgroundColor(kSelectionBack);

    // Gutter: margin 0 only, its numbers painted centred by paintLineNumbers().
    setMarginType(kLineNumberMargin, SymbolMarginColor);
    SendScintilla(SCI_SETMARGINBACKN, kLineNumberMargin, kGutter);
    setMarginsBackgroundColor(kGutter);
    setMarginMarkerMask(kLineNumberMargin, 1 << kArrowMarker);
    for (int margin = 1; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    setMarginWidth(kLineNumberMargin, 25);

    sci(SCI_MARKERDEFINE, kActiveLineMarker, SC_MARK_BACKGROUND);
    SendScintilla(SCI_MARKERSETBACK, kActiveLineMarker, kActiveBack);
    sci(SCI_INDICSETSTYLE, kActiveTextIndicator, INDIC_TEXTFORE);
    SendScintilla(SCI_INDICSETFORE, kActiveTextIndicator, kActiveText);
    updateArrowMarker();

    // Undo and redo keys come here (keyPressEvent) so that the step limit holds for them too;
    // without a Scintilla binding they also reach a window's Undo and Redo shortcuts.
    for (QsciCommand::Command c : {QsciCommand::Undo, QsciCommand::Redo}) {
        if (QsciCommand* command = standardCommands()->find(c)) {
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }

    // Text typed on the active line takes its colour too: the indicator only covers the text
    // that was there when it was filled.
    connect(this, &CodeEditor::textEdited, this, [this] {
        if (m_activeLine < 0 || m_activeLine >= lineCount())
            return;
        const long start = lineStart(m_activeLine);
        sci(SCI_SETINDICATORCURRENT, kActiveTextIndicator);
        sci(SCI_INDICATORFILLRANGE, ulong(start), lineEnd(m_activeLine) - start);
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int token,
                   int) { onScintillaModified(position, type, length, token); });
    // A lexer hears of every change before it styles (this connection comes first).
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int) { flushPendingChange(); });
    // Caret moves made by other code (find, QScintilla calls) are followed once idle.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (caretLine() != m_caretFirstLine || m_caretFirstLine != m_caretLastLine)
            scheduleFollowCaret();
    });
}

CodeEditor::~CodeEditor() = default;

// --- Notifications ---------------------------------------------------------------------------

void CodeEditor::onScintillaModified(int position, int type, int length, int token) {
    if (m_emitting && (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return; // our own report of a change
    if (type & SC_MOD_CONTAINER) {
        if (m_collectMarkers)
            m_markersSeen.push_back(token);
        return;
    }
    if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
        // Someone asked Scintilla for these again (a lexer adding to the mask): take them back.
        sci(SCI_SETMODEVENTMASK, kModEvents);
        return;
    }
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    // The change before this one is complete now; report it before this one happens.
    flushPendingChange();
    if (type & SC_PERFORMED_USER)
        beginStep();
    m_pending.active = true;
    m_pending.insert = type & SC_MOD_BEFOREINSERT;
    m_pending.position = position;
    m_pending.length = length;
    m_pending.flags = type & (SC_PERFORMED_USER | SC_PERFORMED_UNDO | SC_PERFORMED_REDO);
    m_pending.linesBefore = lineCount();
    m_pending.silent = m_quietDepth > 0 || m_unnotifiedDepth > 0;
    m_pending.trusted = m_insertTrusted;
    m_pending.continuation = 0;
    if (!m_pending.insert) {
        const editor_text::DocumentBytes doc = documentBytes(*this);
        m_pending.continuation =
            length - editor_text::characterCount(doc, position, position + length);
    }
    if (m_editDepth == 0)
        scheduleRawFlush();
}

void CodeEditor::flushPendingChange() {
    if (!m_pending.active)
        return;
    const PendingChange change = m_pending;
    m_pending.active = false;
    const int linesAdded = lineCount() - change.linesBefore;
    // Inserted text sits just before the gap, so this moves nothing.
    const char* text = change.insert && change.length > 0
                           ? reinterpret_cast<const char*>(SendScintilla(
                                 SCI_GETRANGEPOINTER, ulong(change.position), change.length))
                           : nullptr;
    const int type = (change.insert ? SC_MOD_INSERTTEXT : SC_MOD_DELETETEXT) | change.flags;
    if (change.insert)
        m_continuationBytes += editor_text::continuationBytes(text, change.length);
    else
        m_continuationBytes -= change.continuation;
    const bool trusted = m_insertTrusted;
    m_insertTrusted = change.trusted;
    afterChange(change.position, type, text, change.length, linesAdded, change.silent);
    m_insertTrusted = trusted;
    const bool emitting = m_emitting;
    m_emitting = true;
    emit SCN_MODIFIED(int(change.position), type, text, int(change.length), linesAdded, 0, 0, 0, 0,
                      0);
    m_emitting = emitting;
}

void CodeEditor::afterChange(long position, int type, const char* text, long length, int linesAdded,
                             bool silent) {
    m_longestLine = -1;
    trackFixes(position, type, text, length);

    // Keep the remembered caret line on the same text while lines come and go around it.
    if (linesAdded != 0) {
        const int at = int(sci(SCI_LINEFROMPOSITION, ulong(position)));
        auto shift = [&](int& line, bool isLast) {
            if (linesAdded > 0) {
                if (at < line || (isLast && at == line))
                    line += linesAdded;
            } else if (at < line) {
                line = std::max(at, line + linesAdded);
            }
        };
        shift(m_caretFirstLine, false);
        shift(m_caretLastLine, true);
    }

    if (silent)
        return;
    if (m_editDepth > 0) {
        m_editPending = true;
    } else {
        m_rawEditPending = true;
        scheduleRawFlush();
    }
}

// Changes sent to Scintilla directly: reported, grouped and announced once the event loop
// turns, or before the editor's next action.
void CodeEditor::finishRawChanges() {
    flushPendingChange();
    closeGroup(m_rawGroup);
}

void CodeEditor::scheduleRawFlush() {
    if (m_rawFlushScheduled)
        return;
    m_rawFlushScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_rawFlushScheduled = false;
        if (m_editDepth > 0)
            return; // the open scope finishes them
        finishRawChanges();
        if (m_rawEditPending) {
            m_rawEditPending = false;
            emit textEdited();
        }
    });
}

// --- Undo groups -----------------------------------------------------------------------------

void CodeEditor::openGroup(bool& flag) {
    if (flag)
        return;
    sci(SCI_BEGINUNDOACTION);
    flag = true;
    m_stepStarted = false;
}

void CodeEditor::closeGroup(bool& flag) {
    if (!flag)
        return;
    flushPendingChange();
    sci(SCI_ENDUNDOACTION);
    flag = false;
    m_stepStarted = false;
}

void CodeEditor::closeRun() {
    closeGroup(m_runGroup);
    m_runKind = 0;
}

// Called just before a change the user (or code) makes: the change joins the open group, or a
// group of its own; the group's first change gets a marker ahead of it, which names the step.
void CodeEditor::beginStep() {
    if (!m_scopeGroup && !m_runGroup && !m_rawGroup)
        openGroup(m_rawGroup);
    const bool visible = m_quietDepth == 0;
    if (m_stepStarted) {
        // A step begun by a quiet change that goes on with an ordinary one is an ordinary step.
        if (visible)
            m_undoSteps.makeVisible(m_stepToken);
        return;
    }
    m_stepStarted = true;
    if (!sci(SCI_GETUNDOCOLLECTION))
        return;
    m_stepToken = m_undoSteps.nextToken();
    sci(SCI_ADDUNDOACTION, ulong(m_stepToken), 0);
    m_undoSteps.record(m_stepToken, visible);
}

// Every way text arrives (typing, paste, drop, input methods, the editor's and QScintilla's insert
// calls, all inside an EditScope) is noted here once Scintilla has stored it; tabs, lone line
// breaks and characters outside Windows-1251 are rewritten when the scope closes, within the
// same undo step. (QScintilla passes no text with Scintilla's insertion check, so
// SCI_CHANGEINSERTION cannot be used.)
void CodeEditor::trackFixes(long position, int type, const char* text, long length) {
    const long from = position;
    const long to = from + length;
    if (type & SC_MOD_INSERTTEXT) {
        for (Fix& fix : m_fixes) {
            if (from <= fix.start) {
                fix.start += length;
                fix.end += length;
            } else if (from < fix.end) {
                fix.end += length;
            }
        }
        // Scintilla messages sent directly (m_editDepth == 0) are left as they are.
        if (m_editDepth == 0 || m_insertTrusted || !text ||
            (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)) ||
            editor_text::isEditorForm(text, length, m_characters))
            return;
        m_fixes.push_back({from, to});
        return;
    }
    auto clip = [&](long p) { return p <= from ? p : p >= to ? p - length : from; };
    for (Fix& fix : m_fixes) {
        fix.start = clip(fix.start);
        fix.end = clip(fix.end);
    }
}

void CodeEditor::applyFixes() {
    if (m_fixes.empty())
        return;
    std::vector<Fix> fixes;
    fixes.swap(m_fixes);
    // Later ranges first, so that the earlier ones keep their positions.
    std::sort(fixes.begin(), fixes.end(),
              [](const Fix& a, const Fix& b) { return a.start > b.start; });
    Writable writable(*this);
    for (const Fix& fix : fixes) {
        if (fix.end <= fix.start || fix.end > sci(SCI_GETLENGTH))
            continue;
        QByteArray bytes(fix.end - fix.start + 1, Qt::Uninitialized);
        SendScintilla(SCI_GETTEXTRANGE, fix.start, fix.end, bytes.data());
        bytes.truncate(fix.end - fix.start);
        const QByteArray form = editor_text::editorForm(QString::fromUtf8(bytes), m_characters);
        if (form == bytes)
            continue;
        const long delta = long(form.size()) - long(bytes.size());
        auto moved = [&](long p) {
            return p >= fix.end ? p + delta : p > fix.start ? fix.start + long(form.size()) : p;
        };
        const long anchor = moved(sci(SCI_GETANCHOR));
        const long caret = moved(sci(SCI_GETCURRENTPOS));
        m_insertTrusted = true;
        sci(SCI_SETTARGETRANGE, ulong(fix.start), fix.end);
        SendScintilla(SCI_REPLACETARGET, ulong(form.size()), form.constData());
        m_insertTrusted = false;
        sci(SCI_SETSEL, ulong(anchor), caret);
        sci(SCI_CHOOSECARETX);
    }
}

// --- Undo ------------------------------------------------------------------------------------

void CodeEditor::clearUndoHistory() {
    closeRun();
    finishRawChanges();
    sci(SCI_EMPTYUNDOBUFFER);
    m_undoSteps.clear();
}

void CodeEditor::setUndoLimit(int steps) {
    m_undoSteps.setLimit(steps);
}

// Takes back the newest visible step and the quiet ones after it: Scintilla undoes step by step
// until it has passed the marker that opened the visible one.
void CodeEditor::undo() {
    EditScope scope(*this, EditScope::NoGroup);
    if (!sci(SCI_CANUNDO)) {
        m_undoSteps.clearUndo(); // the history was emptied behind our back
        return;
    }
    if (!m_undoSteps.canUndo())
        return;
    const int target = m_undoSteps.undoTarget();
    m_markersSeen.clear();
    m_collectMarkers = true;
    while (sci(SCI_CANUNDO) &&
           std::find(m_markersSeen.begin(), m_markersSeen.end(), target) == m_markersSeen.end()) {
        QsciScintilla::undo();
        flushPendingChange();
    }
    m_collectMarkers = false;
    m_undoSteps.undone(m_markersSeen);
    followCaret(false); // trimming now would throw away the redo steps
}

// Redoes the next visible step and the quiet ones after it.
void CodeEditor::redo() {
    EditScope scope(*this, EditScope::NoGroup);
    if (!sci(SCI_CANREDO))
        m_undoSteps.clearRedo();
    if (!m_undoSteps.canRedo())
        return;
    const int target = m_undoSteps.redoTarget();
    m_markersSeen.clear();
    m_collectMarkers = true;
    while (sci(SCI_CANREDO) &&
           std::find(m_markersSeen.begin(), m_markersSeen.end(), target) == m_markersSeen.end()) {
        QsciScintilla::redo();
        flushPendingChange();
    }
    m_collectMarkers = false;
    m_undoSteps.redone(m_markersSeen);
    followCaret(false);
}

void CodeEditor::cut() {
    EditScope scope(*this);
    QsciScintilla::cut();
    followCaret(true);
}

void CodeEditor::paste() {
    EditScope scope(*this);
    QsciScintilla::paste();
    followCaret(true);
}

void CodeEditor::insert(const QString& text) {
    EditScope scope(*this);
    QsciScintilla::insert(text);
}

void CodeEditor::insertAt(const QString& text, int line, int index) {
    EditScope scope(*this);
    QsciScintilla::insertAt(text, line, index);
}

void CodeEditor::append(const QString& text) {
    EditScope scope(*this);
    QsciScintilla::append(text);
}

void CodeEditor::replaceSelectedText(const QString& text) {
    EditScope scope(*this);
    QsciScintilla::replaceSelectedText(text);
    followCaret(true);
}

void CodeEditor::removeSelectedText() {
    EditScope scope(*this);
    QsciScintilla::removeSelectedText();
    followCaret(true);
}

void CodeEditor::setText(const QString& text) {
    {
        EditScope scope(*this);
        QsciScintilla::setText(text);
        followCaret(false);
    }
    clearUndoHistory(); // as QScintilla does: the text is a new start
}

void CodeEditor::clear() {
    EditScope scope(*this);
    QsciScintilla::clear();
    followCaret(false);
}

// --- Positions and offsets -------------------------------------------------------------------

long CodeEditor::lineStart(int line) const {
    return sci(SCI_POSITIONFROMLINE, ulong(line));
}

long CodeEditor::lineEnd(int line) const {
    return sci(SCI_GETLINEENDPOSITION, ulong(line));
}

int CodeEditor::lineLength(int line) const {
    const long start = lineStart(line);
    return int(sci(SCI_COUNTCHARACTERS, ulong(start), lineEnd(line)));
}

long CodeEditor::positionInLine(int line, int column) const {
    const long start = lineStart(line);
    const long end = lineEnd(line);
    if (column <= 0)
        return start;
    if (end - start == lineLength(line)) // plain ASCII line: bytes are characters
        return std::min(end, start + column);
    const long position = sci(SCI_POSITIONRELATIVE, ulong(start), column);
    return position <= 0 || position > end ? end : position;
}

// Characters are the bytes that do not continue a UTF-8 sequence; those are counted as the
// text changes, so that the total is at hand, and offsets are counted over the bytes (a few
// milliseconds for 50 MB), which spares Scintilla a character index kept on every edit.
qsizetype CodeEditor::totalCharacters() const {
    return sci(SCI_GETLENGTH) - m_continuationBytes;
}

qsizetype CodeEditor::offsetOfPosition(long position) const {
    const editor_text::DocumentBytes doc = documentBytes(*this);
    if (position <= doc.size() / 2)
        return editor_text::characterCount(doc, 0, position);
    return totalCharacters() - editor_text::characterCount(doc, position, doc.size());
}

long CodeEditor::positionOfOffset(qsizetype offset) const {
    if (offset <= 0)
        return 0;
    if (offset >= totalCharacters())
        return sci(SCI_GETLENGTH);
    const editor_text::DocumentBytes doc = documentBytes(*this);
    const qsizetype position = editor_text::positionAfterCharacters(doc, 0, offset);
    // An offset inside a line break stands for the end of the line.
    if (position > 0 && doc.at(position) == '\n' && doc.at(position - 1) == '\r')
        return long(position - 1);
    return long(position);
}

// --- Whole text ------------------------------------------------------------------------------

QString CodeEditor::editorText() const {
    return editor_text::decodeDocument(documentBytes(*this), u"\r\n");
}

qsizetype CodeEditor::editorTextLength() const {
    return totalCharacters() + 2;
}

void CodeEditor::setEditorText(const QString& text) {
    ++m_unnotifiedDepth;
    writeWhole(text);
    --m_unnotifiedDepth;
}

// Replaces the document by the editor's form of text, as one undo step that touches only the
// range between the common prefix and suffix; the caret keeps its line and column.
void CodeEditor::writeWhole(QStringView text) {
    EditScope scope(*this);
    const int line = caretLine();
    const int column = caretColumn();
    const editor_text::Difference change =
        editor_text::difference(text, documentBytes(*this), m_characters);
    if (!change.isEmpty()) {
        Writable writable(*this);
        m_insertTrusted = true;
        sci(SCI_SETTARGETRANGE, ulong(change.start), long(change.end));
        SendScintilla(SCI_REPLACETARGET, ulong(change.replacement.size()),
                      change.replacement.constData());
        m_insertTrusted = false;
    }
    const int newLine = std::min(line, lineCount() - 1);
    const long position = positionInLine(newLine, column);
    sci(SCI_SETEMPTYSELECTION, ulong(position));
    sci(SCI_CHOOSECARETX);
    followCaret(false);
}

// --- Lines -----------------------------------------------------------------------------------

int CodeEditor::lineCount() const {
    return int(sci(SCI_GETLINECOUNT));
}

QString CodeEditor::line(int i) const {
    if (i < 0 || i >= lineCount())
        return QString();
    const long start = lineStart(i);
    const long end = lineEnd(i);
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.truncate(end - start);
    return QString::fromUtf8(bytes);
}

// An edit through the API: one undo step, and textEdited even when nothing changed (the
// operation counts as an edit, as the change handler expects one per call).
void CodeEditor::replaceRange(long start, long end, const QString& text) {
    EditScope scope(*this);
    m_editPending = true;
    Writable writable(*this);
    const QByteArray bytes = editor_text::editorForm(text, m_characters);
    m_insertTrusted = true;
    sci(SCI_SETTARGETRANGE, ulong(start), end);
    SendScintilla(SCI_REPLACETARGET, ulong(bytes.size()), bytes.constData());
    m_insertTrusted = false;
}

void CodeEditor::replaceLine(int i, const QString& text) {
    if (i < 0 || i >= lineCount())
        return;
    EditScope scope(*this);
    replaceRange(lineStart(i), lineEnd(i), text);
    followCaret(false);
}

void CodeEditor::addLine(const QString& text) {
    EditScope scope(*this);
    const long length = sci(SCI_GETLENGTH);
    replaceRange(length, length, length == 0 ? text : QStringLiteral("\r\n") + text);
    followCaret(false);
}

void CodeEditor::clearLines() {
    EditScope scope(*this);
    replaceRange(0, sci(SCI_GETLENGTH), QString());
    followCaret(false);
}

void CodeEditor::loadLines(const QByteArray& bytes) {
    EditScope scope(*this);
    m_editPending = true;
    writeWhole(cp1251::decode(bytes));
}

void CodeEditor::loadText(const QString& text) {
    EditScope scope(*this);
    m_editPending = true;
    writeWhole(text);
}

bool CodeEditor::loadPieces(qsizetype reserveBytes,
                            const std::function<Piece(QString& piece)>& next) {
    bool ok = true;
    closeRun();
    finishRawChanges();
    // Before any undo group opens: turning collection off or on drops open groups.
    sci(SCI_SETUNDOCOLLECTION, 0);
    {
        EditScope scope(*this, EditScope::NoGroup);
        m_editPending = true;
        Writable writable(*this);
        // Kept until the new text is complete, so that a failed read loses nothing.
        const editor_text::DocumentBytes old = documentBytes(*this);
        QByteArray previous;
        if (old.size() > 0) {
            previous.reserve(old.size());
            previous.append(old.first, old.firstSize).append(old.second, old.secondSize);
        }
        m_insertTrusted = true;
        sci(SCI_CLEARALL);
        // The caret goes to the top and the view to the left edge while the text is empty: done
        // once the text is in, each of these lays out the first line, seconds for a minified page
        // on one line. Appending leaves them where they are.
        sci(SCI_SETEMPTYSELECTION, 0);
        sci(SCI_SETXOFFSET, 0);
        sci(SCI_CHOOSECARETX);
        // The reserve covers the text and a margin for typing: without it Scintilla grows both its
        // text and its style buffer on the way, and again at the first keys.
        constexpr qsizetype kTypingRoom = qsizetype(1) << 16;
        sci(SCI_ALLOCATE, ulong(std::max<qsizetype>(reserveBytes, 0) + kTypingRoom));
        // The line states a jump into the text needs are found beside the load, on a worker.
        std::unique_ptr<StateScan> scan;
        if (m_lexer && m_lexer->scheme())
            scan = std::make_unique<StateScan>(*m_lexer->scheme(), m_lexer->underlineLinks());
        QString piece;
        QString carry; // a CR or a high surrogate whose partner may begin the next piece
        for (;;) {
            piece.clear();
            const Piece kind = next(piece);
            if (kind == Piece::Failed) {
                ok = false;
                break;
            }
            const bool last = kind == Piece::Last;
            if (!carry.isEmpty()) {
                piece.prepend(carry);
                carry.clear();
            }
            if (!last && !piece.isEmpty() &&
                (piece.back() == u'\r' || piece.back().isHighSurrogate())) {
                carry = piece.back();
                piece.chop(1);
            }
            if (!piece.isEmpty()) {
                QByteArray form = editor_text::editorForm(piece, m_characters);
                SendScintilla(SCI_APPENDTEXT, ulong(form.size()), form.constData());
                flushPendingChange();
                if (scan)
                    scan->feed(std::move(form));
            }
            if (last)
                break;
        }
        if (ok) {
            // A line break at the very end adds no line.
            const long length = sci(SCI_GETLENGTH);
            if (length >= 2 && sci(SCI_GETCHARAT, ulong(length - 1)) == '\n' &&
                sci(SCI_GETCHARAT, ulong(length - 2)) == '\r')
                sci(SCI_DELETERANGE, ulong(length - 2), 2);
            // The caret starts at the top: Scintilla's gap goes there now, as part of the load,
            // rather than with the first key (a move of the whole text and its styles).
            if (sci(SCI_GETLENGTH) > 0) {
                SendScintilla(SCI_INSERTTEXT, 0UL, " ");
                sci(SCI_DELETERANGE, 0, 1);
            }
        } else {
            sci(SCI_CLEARALL);
            if (!previous.isEmpty())
                SendScintilla(SCI_APPENDTEXT, ulong(previous.size()), previous.constData());
        }
        flushPendingChange();
        m_insertTrusted = false;
        if (ok && scan && m_lexer->scheme() == &scan->scheme() &&
            m_lexer->underlineLinks() == scan->underlineLinks()) {
            std::vector<std::uint8_t> states = scan->finish();
            // The final line break was taken off: the empty line after it is gone.
            if (states.size() == std::size_t(lineCount()) + 1)
                states.pop_back();
            m_lexer->takeScan(std::move(states));
        }
        scan.reset();
        // The first page is coloured now, so that the first paint lays its lines out once, with
        // their colours.
        const int firstPage = std::min(lineCount(), 200);
        sci(SCI_COLOURISE, 0, sci(SCI_POSITIONFROMLINE, ulong(firstPage)));
        if (sci(SCI_GETCURRENTPOS) != 0) {
            // Only a restored text after a failed read can have moved it.
            sci(SCI_SETEMPTYSELECTION, 0);
            sci(SCI_CHOOSECARETX);
        }
        followCaret(false);
        setActiveLine(m_activeLine); // its markers went with the old text
    }
    sci(SCI_SETUNDOCOLLECTION, 1);
    clearUndoHistory(); // as setText: the text is a new start
    return ok;
}

QByteArray CodeEditor::saveLines() const {
    // In slices, so that a large document is never held as UTF-16 all at once.
    const editor_text::DocumentBytes doc = documentBytes(*this);
    QByteArray out;
    out.reserve(doc.size() + 2);
    QStringDecoder decoder(QStringDecoder::Utf8);
    constexpr qsizetype kSlice = 1 << 20;
    for (const QByteArrayView part :
         {QByteArrayView(doc.first, doc.firstSize), QByteArrayView(doc.second, doc.secondSize)}) {
        for (qsizetype at = 0; at < part.size(); at += kSlice) {
            const QString slice = decoder(part.sliced(at, std::min(kSlice, part.size() - at)));
            out += cp1251::encode(slice);
        }
    }
    out += "\r\n";
    return out;
}

QByteArray CodeEditor::documentUtf8() const {
    const editor_text::DocumentBytes doc = documentBytes(*this);
    QByteArray out;
    out.reserve(doc.size());
    out.append(doc.first, doc.firstSize).append(doc.second, doc.secondSize);
    return out;
}

QByteArray editor_text::windows1251Lines(QByteArrayView utf8) {
    // In slices, so that a large document is never held as UTF-16 all at once.
    QByteArray out;
    out.reserve(utf8.size() + 2);
    QStringDecoder decoder(QStringDecoder::Utf8);
    constexpr qsizetype kSlice = 1 << 20;
    for (qsizetype at = 0; at < utf8.size(); at += kSlice)
        out +=
            cp1251::encode(QString(decoder(utf8.sliced(at, std::min(kSlice, utf8.size() - at)))));
    out += "\r\n";
    return out;
}

// --- Selection and caret ---------------------------------------------------------------------

int CodeEditor::selectionStart() const {
    return int(offsetOfPosition(sci(SCI_GETSELECTIONSTART)));
}

int CodeEditor::selectionLength() const {
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    if (start == end)
        return 0;
    return int(editor_text::characterCount(documentBytes(*this), start, end));
}

void CodeEditor::placeCaret(long anchor, long caret) {
    EditScope scope(*this);
    sci(SCI_SETSEL, ulong(anchor), caret);
    sci(SCI_CHOOSECARETX);
    followCaret(true);
}

void CodeEditor::setSelectionStart(int offset) {
    const int length = selectionLength();
    const qsizetype start = std::clamp<qsizetype>(offset, 0, totalCharacters());
    placeCaret(positionOfOffset(start), positionOfOffset(start + length));
}

void CodeEditor::setSelectionLength(int length) {
    const qsizetype start = selectionStart();
    placeCaret(positionOfOffset(start), positionOfOffset(start + std::max(0, length)));
}

QString CodeEditor::selectedText() const {
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    if (start == end)
        return QString();
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.truncate(end - start);
    return QString::fromUtf8(bytes);
}

void CodeEditor::setSelectedText(const QString& text) {
    EditScope scope(*this);
    const long start = sci(SCI_GETSELECTIONSTART);
    replaceRange(start, sci(SCI_GETSELECTIONEND), text);
    const long end = sci(SCI_GETTARGETEND);
    sci(SCI_SETEMPTYSELECTION, ulong(end));
    sci(SCI_SCROLLCARET);
    sci(SCI_CHOOSECARETX);
    followCaret(true);
}

int CodeEditor::caretLine() const {
    return int(sci(SCI_LINEFROMPOSITION, ulong(sci(SCI_GETCURRENTPOS))));
}

int CodeEditor::caretColumn() const {
    const long caret = sci(SCI_GETCURRENTPOS);
    const long start = lineStart(int(sci(SCI_LINEFROMPOSITION, ulong(caret))));
    return int(sci(SCI_COUNTCHARACTERS, ulong(start), caret));
}

void CodeEditor::setCaretLine(int line) {
    EditScope scope(*this);
    const int column = caretColumn();
    const int target = std::clamp(line, 0, lineCount() - 1);
    followCaret(true);
    if (target != caretLine())
        trimTrailingSpaces(caretLine());
    // The caret came from a line at least this long, so the column stays exactly.
    moveCaretTo(target, column);
}

void CodeEditor::setCaretColumn(int column) {
    EditScope scope(*this);
    const int line = caretLine();
    column = std::max(0, column);
    if (column > lineLength(line))
        column = std::max(lineLength(line), longestLineAtLeast(column));
    moveCaretTo(line, column);
}

// The length of the longest line, or any length of at least wanted, whichever comes first.
int CodeEditor::longestLineAtLeast(int wanted) const {
    if (m_longestLine >= 0)
        return std::min(m_longestLine, wanted);
    const int lines = lineCount();
    int longest = 0;
    long start = 0;
    for (int i = 0; i < lines; ++i) {
        const long end = lineEnd(i);
        // Bytes bound characters from above: count only lines that could be longer.
        if (end - start > longest)
            longest = std::max(longest, int(sci(SCI_COUNTCHARACTERS, ulong(start), end)));
        if (longest >= wanted)
            return wanted;
        start = lineStart(i + 1);
    }
    m_longestLine = longest;
    return longest;
}

void CodeEditor::fillLineTo(int line, int column) {
    const int length = lineLength(line);
    if (column <= length || sci(SCI_GETREADONLY))
        return;
    const QByteArray spaces(column - length, ' ');
    EditScope scope(*this);
    QuietEdit quiet(*this);
    m_insertTrusted = true;
    SendScintilla(SCI_INSERTTEXT, ulong(lineEnd(line)), spaces.constData());
    m_insertTrusted = false;
}

void CodeEditor::moveCaretTo(int line, int column) {
    fillLineTo(line, column);
    const long position = positionInLine(line, column);
    sci(SCI_SETSEL, ulong(position), position);
    sci(SCI_CHOOSECARETX);
    followCaret(false);
}

long CodeEditor::trailingSpacesFrom(int line) const {
    const long start = lineStart(line);
    long from = lineEnd(line);
    while (from > start && sci(SCI_GETCHARAT, ulong(from - 1)) == ' ')
        --from;
    return from;
}

void CodeEditor::trimTrailingSpaces(int line) {
    if (line < 0 || line >= lineCount() || sci(SCI_GETREADONLY))
        return;
    const long end = lineEnd(line);
    const long from = trailingSpacesFrom(line);
    if (from == end)
        return;
    EditScope scope(*this);
    QuietEdit quiet(*this);
    sci(SCI_DELETERANGE, ulong(from), end - from);
}

void CodeEditor::followCaret(bool trim) {
    m_followPending = false;
    const int line = caretLine();
    if (trim && m_caretFirstLine == m_caretLastLine && line != m_caretFirstLine)
        trimTrailingSpaces(m_caretFirstLine);
    m_caretFirstLine = m_caretLastLine = caretLine();
}

void CodeEditor::scheduleFollowCaret() {
    if (m_followPending)
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            followCaret(true);
    });
}

// --- Keys and mouse --------------------------------------------------------------------------

void CodeEditor::typeText(const QByteArray& utf8) {
    m_insertTrusted = true;
    SendScintilla(SCI_REPLACESEL, utf8.constData());
    m_insertTrusted = false;
    sci(SCI_CHOOSECARETX);
    sci(SCI_SCROLLCARET);
}

// Enter: a new line starting with as many spaces as lead the current one, up to the caret
// column; the line left behind loses its trailing spaces in the same undo step.
void CodeEditor::newLineWithIndent() {
    const long start = sci(SCI_GETSELECTIONSTART);
    const int line = int(sci(SCI_LINEFROMPOSITION, ulong(start)));
    const long first = lineStart(line);
    long indent = 0;
    while (first + indent < start && sci(SCI_GETCHARAT, ulong(first + indent)) == ' ')
        ++indent;
    typeText("\r\n" + QByteArray(indent, ' '));
    const long end = lineEnd(line);
    const long from = trailingSpacesFrom(line);
    if (from < end)
        sci(SCI_DELETERANGE, ulong(from), end - from);
}

bool CodeEditor::handleOwnKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // With a completion list open, Enter and Tab accept its choice (Scintilla's own keys).
    if (isReadOnly() || isListActive())
        return false;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & ~Qt::ShiftModifier) == 0) {
        newLineWithIndent();
        return true;
    }
    if (key == Qt::Key_Tab && mods == Qt::NoModifier) {
        typeText("    "); // four spaces, not a move to the next tab stop
        return true;
    }
    return false;
}

// Keys that Scintilla would merge into one undo step while they follow each other: typed
// characters (1), and Backspace or Delete without a selection (2).
int CodeEditor::runKind(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && mods == Qt::NoModifier)
        return sci(SCI_GETSELECTIONEMPTY) ? 2 : 0;
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    return 1;
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    if (dialog_box_keys::handle(*this, *event)) {
        event->accept();
        return;
    }
    // Undo and redo run outside any undo group.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((mods == Qt::ControlModifier && key == Qt::Key_Z) ||
        (mods == Qt::AltModifier && key == Qt::Key_Backspace)) {
        undo();
        event->accept();
        return;
    }
    if ((mods == Qt::ControlModifier && key == Qt::Key_Y) ||
        (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)) {
        redo();
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        // A modifier pressed on its own (Shift before a capital) leaves a run of typing open.
        QsciScintilla::keyPressEvent(event);
        return;
    default:
        break;
    }
    const int kind = isReadOnly() ? 0 : runKind(event);
    const bool goesOn = kind != 0 && m_runGroup && kind == m_runKind &&
                        sci(SCI_GETCURRENTPOS) == m_runCaret && !m_pending.active;
    if (!goesOn && m_editDepth == 0) {
        finishRawChanges();
        closeRun();
        if (kind != 0) {
            openGroup(m_runGroup);
            m_runKind = kind;
        }
    }
    {
        EditScope scope(*this, m_runGroup ? EditScope::InRun : EditScope::Group);
        if (handleOwnKey(event))
            event->accept();
        else
            QsciScintilla::keyPressEvent(event);
        followCaret(true);
    }
    if (m_runGroup)
        m_runCaret = sci(SCI_GETCURRENTPOS);
}

void CodeEditor::inputMethodEvent(QInputMethodEvent* event) {
    EditScope scope(*this);
    QsciScintilla::inputMethodEvent(event);
    followCaret(true);
}

// Mouse buttons may paste (the middle button pastes the X11 selection).
void CodeEditor::mousePressEvent(QMouseEvent* event) {
    EditScope scope(*this);
    QsciScintilla::mousePressEvent(event);
    followCaret(true);
}

void CodeEditor::mouseReleaseEvent(QMouseEvent* event) {
    EditScope scope(*this);
    QsciScintilla::mouseReleaseEvent(event);
    followCaret(true);
}

void CodeEditor::dropEvent(QDropEvent* event) {
    EditScope scope(*this);
    QsciScintilla::dropEvent(event);
    followCaret(true);
}

void CodeEditor::focusOutEvent(QFocusEvent* event) {
    closeRun();
    QsciScintilla::focusOutEvent(event);
}

// --- Display ---------------------------------------------------------------------------------

void CodeEditor::setGutterWidth(int pixels) {
    setMarginWidth(kLineNumberMargin, std::max(0, pixels));
    updateArrowMarker();
}

int CodeEditor::gutterWidth() const {
    return marginWidth(kLineNumberMargin);
}

void CodeEditor::setUnderlineLinks(bool on) {
    // Resending the address style would drop every line layout and measured word: a very long
    // line would be measured whole again.
    if (on == m_underlineLinks)
        return;
    m_underlineLinks = on;
    applyHighlighter();
    applyUrlLook();
}

void CodeEditor::applyUrlLook() {
    SendScintilla(SCI_STYLESETFORE, kUrlStyle, kUrlText);
    SendScintilla(SCI_STYLESETBACK, kUrlStyle, kUrlBack);
    sci(SCI_STYLESETUNDERLINE, kUrlStyle, 1);
}

void CodeEditor::setLexer(QsciLexer* lexer) {
    QsciScintilla::setLexer(lexer);
    applyUrlLook();
    sci(SCI_SETMODEVENTMASK, kModEvents);
}

void CodeEditor::setActiveLine(int line) {
    sci(SCI_MARKERDELETEALL, kActiveLineMarker);
    sci(SCI_MARKERDELETEALL, kArrowMarker);
    sci(SCI_SETINDICATORCURRENT, kActiveTextIndicator);
    sci(SCI_INDICATORCLEARRANGE, 0, sci(SCI_GETLENGTH));
    m_activeLine = line >= 0 && line < lineCount() ? line : -1;
    if (m_activeLine < 0)
        return;
    sci(SCI_MARKERADD, ulong(m_activeLine), kActiveLineMarker);
    sci(SCI_MARKERADD, ulong(m_activeLine), kArrowMarker);
    const long start = lineStart(m_activeLine);
    sci(SCI_INDICATORFILLRANGE, ulong(start), lineEnd(m_activeLine) - start);
}

// The arrow is an image as wide as the gutter, since Scintilla centres marker images: that way
// it sits at the gutter's left edge, clear of the centred number.
void CodeEditor::updateArrowMarker() {
    const int width = std::max(8, gutterWidth());
    const int height = std::max(9, int(sci(SCI_TEXTHEIGHT, 0)));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal mid = height / 2.0;
    QPainterPath arrow;
    arrow.moveTo(1.5, mid - 4);
    arrow.lineTo(7.5, mid);
    arrow.lineTo(1.5, mid + 4);
    arrow.closeSubpath();
    painter.setPen(QPen(kArrowOutline, 1));
    painter.setBrush(kArrowFill);
    painter.drawPath(arrow);
    painter.end();
    markerDefine(image, kArrowMarker);
}

void CodeEditor::paintEvent(QPaintEvent* event) {
    QsciScintilla::paintEvent(event);
    paintLineNumbers();
}

// Scintilla right-aligns its line numbers; the gutter shows them centred, so they are painted
// here over the plain gutter margin.
void CodeEditor::paintLineNumbers() {
    const int width = gutterWidth();
    if (width <= 0)
        return;
    const int lineHeight = int(sci(SCI_TEXTHEIGHT, 0));
    if (lineHeight <= 0)
        return;
    const int firstVisible = int(sci(SCI_GETFIRSTVISIBLELINE));
    const int rows = int(sci(SCI_LINESONSCREEN)) + 1;
    const int lines = lineCount();
    QPainter painter(viewport());
    painter.setFont(QWidget::font());
    painter.setPen(Qt::black);
    for (int row = 0; row < rows; ++row) {
        const int line = int(sci(SCI_DOCLINEFROMVISIBLE, ulong(firstVisible + row)));
        if (line >= lines)
            break;
        const QRect cell(0, row * lineHeight, width, lineHeight);
        painter.drawText(cell, Qt::AlignCenter, QString::number(line + 1));
    }
}

void CodeEditor::setFont(const QFont& font) {
    QFont fixed(font);
    fixed.setFamily(editor_font::fixedPitchFamily(font.family()));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    QsciScintilla::setFont(fixed);
    // The plain style, the default style and the gutter's numbers: Scintilla keeps names only.
    const QByteArray family = fixed.family().toUtf8();
    for (int style : {0, int(STYLE_DEFAULT), int(STYLE_LINENUMBER)})
        SendScintilla(SCI_STYLESETFONT, style, family.constData());
}
