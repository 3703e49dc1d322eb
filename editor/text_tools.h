#pragma once

#include <QString>

#include <functional>

class CodeEditor;

// The menu "Текст"'s tools that act on the main editor's text: case of the selection, blanks
// removed line by line, and the figures of the statistics window.
namespace text_tools {

// Only "a".."z" and "A".."Z" change; every other character (Cyrillic included) stays.
QString toUpperLatin(QString text);
QString toLowerLatin(QString text);

// Leading and trailing characters with codes up to 32 removed.
QString trimBlanks(const QString& line);
// Runs of two or more spaces become one (the Strings library's RemSpace).
QString collapseSpaces(const QString& line);

struct Statistics {
    int characters = 0; // the text without its line breaks
    int lines = 0;
};
// textLength: the length of the whole text with CR LF after every line (editorText()).
Statistics statistics(qsizetype textLength, int lineCount);

} // namespace text_tools

// The commands behind the tools. The archive snapshot and the progress window belong to layers
// above the editor, so they come in as functions.
class TextTools {
public:
    struct Progress {
        std::function<void(int maximum)> show;
        std::function<void(int position)> setPosition;
        std::function<void()> close;
    };
    // archiveSnapshot: takes the archive copy of the current text; false when it could not be
    // written (it has reported that itself), which stops the space-removal tools.
    TextTools(CodeEditor& editor, std::function<bool()> archiveSnapshot, Progress progress);

    // The selection's Latin letters changed as one undo step; the change is notified even with
    // nothing selected.
    void upperCase() const;
    void lowerCase() const;
    // Every line through the per-line function, after the archive copy, with the progress
    // window; not undoable (the archive copy keeps the previous text).
    void trimLines() const;
    void removeDoubleSpaces() const;

private:
    void replaceSelection(QString (*convert)(QString)) const;
    void eachLine(QString (*convert)(const QString&)) const;

    CodeEditor* m_editor;
    std::function<bool()> m_archiveSnapshot;
    Progress m_progress;
};
