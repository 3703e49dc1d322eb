#pragma once

#include <Qsci/qsciscintilla.h>

#include <QString>

class HighlightScheme;
class SchemeLexer;

// The program's code editor: the main editor (objectName "AdvMemo1") and the smaller editors of
// the dialogs. Text is a list of lines; offsets are 0-based and count every line break as 2
// (CR LF). Tabs never stay in it: whatever way text arrives, each tab becomes four spaces; a
// character outside Windows-1251 becomes "&#N;".
class CodeEditor : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget* parent = nullptr);
    ~CodeEditor() override;

    // --- Whole text ---------------------------------------------------------------------------
    // Every line followed by CR LF, the last line included (an empty editor holds one empty line:
    // "\r\n").
    QString editorText() const;
    // Replaces all lines at once: split at CR LF, lone CR and lone LF (a final break adds no
    // line), tabs become four spaces, the caret keeps its line and column. One undo step, applied
    // as the difference to the current text; raises no change notification (textEdited).
    void setEditorText(const QString& text);

    // --- Lines --------------------------------------------------------------------------------
    int lineCount() const;
    QString line(int i) const; // without its line break
    void replaceLine(int i, const QString& text);
    void addLine(const QString& text);
    void clearLines();
    // Loads all lines from Windows-1251 bytes (as a file holds them); notifies a change.
    void loadLines(const QByteArray& bytes);
    // All lines as Windows-1251 bytes, each followed by CR LF.
    QByteArray saveLines() const;

    // --- Selection and caret ------------------------------------------------------------------
    int selectionStart() const;
    void setSelectionStart(int offset);
    int selectionLength() const;
    void setSelectionLength(int length);
    QString selectedText() const; // lines joined by CR LF
    void setSelectedText(const QString& text); // an ordinary edit with undo and notification
    int caretLine() const;
    void setCaretLine(int line);
    int caretColumn() const;
    void setCaretColumn(int column);

    // --- Editing ------------------------------------------------------------------------------
    // undo(), redo(), cut(), copy(), paste(), selectAll() come from QsciScintilla; paste and
    // every other way in keep to the tab and code-page rules above.
    void setUndoLimit(int steps); // clamped to 1..100; 100 by default

    // --- Highlighting and display -------------------------------------------------------------
    void setHighlighter(HighlightScheme* scheme); // nullptr: plain text
    HighlightScheme* highlighter() const { return m_scheme; }
    void setGutterWidth(int pixels); // line-number margin; 0 hides it
    int gutterWidth() const;
    void setUnderlineLinks(bool on);
    bool underlineLinks() const { return m_underlineLinks; }
    void setActiveLine(int line); // -1: none
    int activeLine() const { return m_activeLine; }

signals:
    // Every change the user or an ordinary edit makes (typing, erasing, cut, paste, setting the
    // selected text, loading lines, replacing or clearing lines); never for setEditorText.
    void textEdited();

private:
    void applyHighlighter(); // defined with the highlighting code

    HighlightScheme* m_scheme = nullptr;
    SchemeLexer* m_lexer = nullptr;
    bool m_underlineLinks = false;
    int m_activeLine = -1;
};
