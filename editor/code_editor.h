#pragma once

#include "editor/editor_text.h"
#include "editor/undo_steps.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class HighlightScheme;
class SchemeLexer;

// The program's code editor: the main editor (objectName "AdvMemo1") and the smaller editors of
// the dialogs. Text is a list of lines; offsets are 0-based and count every line break as 2
// (CR LF). Tabs never stay in it: whatever way text arrives, each tab becomes four spaces; a
// character outside Windows-1251 becomes "&#N;" unless the text may hold any character
// (setCharacters; Scintilla messages sent directly are the one way around this).
//
// Change notifications: Scintilla reports only SC_MOD_BEFOREINSERT, SC_MOD_BEFOREDELETE and
// SC_MOD_CONTAINER; the editor itself emits SCN_MODIFIED with SC_MOD_INSERTTEXT or
// SC_MOD_DELETETEXT (position, length, inserted text, lines added) after each change, so lexers
// and QsciScintilla::textChanged work as usual. Do not add those two to SCI_SETMODEVENTMASK:
// QScintilla then counts characters from the start of the document on every edit.
class CodeEditor : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget* parent = nullptr);
    ~CodeEditor() override;

    // The font of all text; its family is replaced by a fixed-pitch one where it would not
    // resolve to one (editor_font::fixedPitchFamily).
    void setFont(const QFont& font);

    // --- Whole text ---------------------------------------------------------------------------
    // Every line followed by CR LF, the last line included (an empty editor holds one empty line:
    // "\r\n").
    QString editorText() const;
    // The length of editorText() without building it.
    qsizetype editorTextLength() const;
    // Replaces all lines at once: split at CR LF, lone CR and lone LF (a final break adds no
    // line), tabs become four spaces, the caret keeps its line and column. One undo step, applied
    // as the difference to the current text; raises no change notification (textEdited).
    void setEditorText(const QString& text);

    // --- Lines --------------------------------------------------------------------------------
    int lineCount() const;
    QString line(int i) const; // without its line break; empty for a line that does not exist
    // Each of replaceLine, addLine, clearLines and loadLines is one undo step and raises
    // textEdited once, even when the text stays the same.
    // Lines outside 0..lineCount()-1 are left alone.
    void replaceLine(int i, const QString& text);
    // Appends a line; the single empty line of an empty editor is replaced instead, so that
    // clearLines() followed by addLine() calls yields exactly the added lines.
    void addLine(const QString& text);
    void clearLines();
    // Loads all lines from Windows-1251 bytes (as a file holds them).
    void loadLines(const QByteArray& bytes);
    // Loads all lines from a decoded text, the same way.
    void loadText(const QString& text);
    // All lines as Windows-1251 bytes, each followed by CR LF.
    QByteArray saveLines() const;
    // A copy of the document's bytes: UTF-8, lines joined by CR LF, no break after the last (a
    // memory copy, so that a file can be written from it off the UI thread while typing goes on).
    QByteArray documentUtf8() const;
    // Replaces the whole text by text that arrives in pieces (a file as it is read), without a
    // copy of the whole text on the way: Scintilla's buffers are reserved for reserveBytes of
    // UTF-8 first (so that neither the load nor the first keys after it grow them), each piece
    // goes in in the editor's form as it comes, no undo step is kept (the text is a new start)
    // and textEdited is raised once. When next reports a failure, the text before is put back.
    // Either way the caret ends at the start of the text, shown from its first line and column
    // (placed without laying a line out). Returns whether every piece arrived.
    enum class Piece { More, Last, Failed };
    bool loadPieces(qsizetype reserveBytes, const std::function<Piece(QString& piece)>& next);

    // Which characters the text may hold as themselves (Windows-1251's by default); the others
    // become "&#N;" as they arrive. Changing it leaves the present text as it is.
    void setCharacters(editor_text::Characters characters) { m_characters = characters; }
    editor_text::Characters characters() const { return m_characters; }

    // --- Selection and caret ------------------------------------------------------------------
    int selectionStart() const;
    void setSelectionStart(int offset);
    int selectionLength() const;
    void setSelectionLength(int length);
    QString selectedText() const;              // lines joined by CR LF
    void setSelectedText(const QString& text); // an ordinary edit with undo and notification
    int caretLine() const;
    void setCaretLine(int line);
    int caretColumn() const;
    void setCaretColumn(int column);

    // --- Editing ------------------------------------------------------------------------------
    // copy() and selectAll() come from QsciScintilla; paste and every other way in keep to the
    // tab and code-page rules above.
    //
    // Undo steps: one per action (key, paste, drop, API call); a run of typed characters, or of
    // Backspace or Delete, is one step; spaces the editor trims or fills in on its own are undone
    // with the step before them; changes sent to Scintilla directly within one turn of the event
    // loop are one step. Undo goes back at most undoLimit() steps: Scintilla cannot forget old
    // steps, so the editor keeps its own list of the reachable ones (each opened by a container
    // marker in Scintilla's history) and stops there.
    void setUndoLimit(int steps); // clamped to 1..100; 100 by default
    int undoLimit() const { return m_undoSteps.limit(); }
    int undoSteps() const { return m_undoSteps.visibleSteps(); } // steps undo() can still take back
    // Forgets every undo and redo step; use it rather than SCI_EMPTYUNDOBUFFER.
    void clearUndoHistory();
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void clear() override;
    // QScintilla's own ways in, kept to the same rules.
    void insert(const QString& text) override;
    void insertAt(const QString& text, int line, int index) override;
    void append(const QString& text) override;
    void replaceSelectedText(const QString& text) override;
    void setText(const QString& text) override;
    void removeSelectedText() override;

    // --- Highlighting and display -------------------------------------------------------------
    void setHighlighter(HighlightScheme* scheme); // nullptr: plain text
    HighlightScheme* highlighter() const { return m_scheme; }
    void setGutterWidth(int pixels); // line-number margin; 0 hides it
    int gutterWidth() const;
    void setUnderlineLinks(bool on);
    bool underlineLinks() const { return m_underlineLinks; }
    void setActiveLine(int line); // -1: none
    int activeLine() const { return m_activeLine; }

    // The style the lexer gives web and mail addresses; applyUrlLook() draws it blue, underlined,
    // on white. setLexer() re-applies it, since installing a lexer resets every style.
    static constexpr int kUrlStyle = 100;
    void applyUrlLook();
    void setLexer(QsciLexer* lexer = nullptr) override;

signals:
    // Every change the user or an ordinary edit makes (typing, erasing, cut, paste, undo, redo,
    // setting the selected text, loading lines, replacing or clearing lines); never for
    // setEditorText, nor for the trailing spaces the caret leaves behind or the spaces a caret
    // column fills in.
    void textEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class EditScope;
    class QuietEdit;

    void applyHighlighter(); // defined with the highlighting code

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return SendScintilla(message, wParam, lParam);
    }

    // Change notifications. Scintilla reports only the moment before each insertion or
    // deletion; the editor reports the change itself (SCN_MODIFIED with SC_MOD_INSERTTEXT or
    // SC_MOD_DELETETEXT, as Scintilla would) once it is done: QScintilla's own handling of those
    // notifications counts characters from the start of the document on every edit.
    void onScintillaModified(int position, int type, int length, int token);
    void flushPendingChange();
    void afterChange(long position, int type, const char* text, long length, int linesAdded,
                     bool silent);
    void finishRawChanges();
    void scheduleRawFlush();

    // Undo grouping: every change happens inside an undo group the editor opened (one per
    // action; one held open over a run of typed or erased characters; one around changes sent
    // to Scintilla directly), whose first change is preceded by a container marker.
    void beginStep();
    void openGroup(bool& flag);
    void closeGroup(bool& flag);
    void closeRun();
    int runKind(const QKeyEvent* event) const;

    void trackFixes(long position, int type, const char* text, long length);
    void applyFixes();
    void writeWhole(QStringView text);
    bool handleOwnKey(QKeyEvent* event);
    void newLineWithIndent();
    void typeText(const QByteArray& utf8);
    void replaceRange(long start, long end, const QString& text);

    // Positions (UTF-8 bytes) and offsets (characters, CR LF as 2).
    long positionOfOffset(qsizetype offset) const;
    qsizetype offsetOfPosition(long position) const;
    qsizetype totalCharacters() const;
    long lineStart(int line) const;
    long lineEnd(int line) const;
    int lineLength(int line) const; // characters, without the break
    long positionInLine(int line, int column) const;
    int longestLineAtLeast(int wanted) const;
    void placeCaret(long anchor, long caret);
    // Puts the caret at the column of a line, filling the line with spaces up to it.
    void moveCaretTo(int line, int column);
    void fillLineTo(int line, int column);
    long trailingSpacesFrom(int line) const;
    void trimTrailingSpaces(int line);
    // Called after anything that may have moved the caret: trims the line it left.
    void followCaret(bool trim);
    void scheduleFollowCaret();

    void updateArrowMarker();
    void paintLineNumbers();

    HighlightScheme* m_scheme = nullptr;
    SchemeLexer* m_lexer = nullptr;
    editor_text::Characters m_characters = editor_text::Characters::Windows1251;
    bool m_underlineLinks = false;
    int m_activeLine = -1;

    UndoSteps m_undoSteps;
    std::vector<int> m_markersSeen; // tokens passed by the running undo() or redo()
    bool m_collectMarkers = false;

    bool m_scopeGroup = false; // the group of the outermost EditScope
    bool m_rawGroup = false;   // the group around changes sent to Scintilla directly
    bool m_runGroup = false;   // the group held over a run of typed or erased characters
    int m_runKind = 0;
    long m_runCaret = -1;       // where the caret stood after the run's last key
    bool m_stepStarted = false; // the open group has its marker
    int m_stepToken = 0;

    struct PendingChange {
        bool active = false;
        bool insert = false;
        long position = 0;
        long length = 0;
        int flags = 0;
        int linesBefore = 0;
        bool silent = false;        // made quietly or by a whole-text write: no textEdited
        bool trusted = false;       // inserted text in the editor's form already
        qsizetype continuation = 0; // continuation bytes a deletion takes away
    };
    PendingChange m_pending;
    bool m_emitting = false; // our own SCN_MODIFIED is being emitted
    bool m_rawEditPending = false;
    bool m_rawFlushScheduled = false;

    int m_editDepth = 0; // open EditScopes: textEdited is raised once when the last closes
    bool m_editPending = false;
    int m_quietDepth = 0;      // open QuietEdits: no textEdited, the step glued to the one before
    int m_unnotifiedDepth = 0; // whole-text writes: no textEdited, a step of its own
    bool m_insertTrusted = false; // the text being inserted is in the editor's form already

    // Inserted ranges not yet in the editor's form, rewritten once the action is over.
    struct Fix {
        long start;
        long end;
    };
    std::vector<Fix> m_fixes;

    // The caret's line as last seen; an edit that splits it stretches it to a range of lines.
    int m_caretFirstLine = 0;
    int m_caretLastLine = 0;
    bool m_followPending = false;
    mutable int m_longestLine = -1;    // cached length of the longest line; -1: unknown
    qsizetype m_continuationBytes = 0; // UTF-8 continuation bytes in the document
};
