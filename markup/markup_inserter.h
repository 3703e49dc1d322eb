#pragma once

#include <QString>

#include <functional>

class CodeEditor;
struct DocumentState;

// The three insertion procedures every markup command is built on. Each reads the whole text,
// inserts into it at offsets and writes it back in one whole-text write (one undo step, no
// change notification), then sets `documentModified`. Keeps no state of its own, so copies
// are interchangeable.
class MarkupInserter {
public:
    // switchToHtml puts the editor on the HTML highlighting scheme without touching the scheme
    // menu's marks.
    MarkupInserter(CodeEditor& editor, DocumentState& document, std::function<void()> switchToHtml);

    // `opening` before the selection and `closing` after it (both at the caret without one).
    // The caret stays on its line; its column grows by the opening's length + stepWithSelection
    // with a selection, by stepWithoutSelection without. Nothing is selected afterwards.
    void WrapSelection(const QString& opening, const QString& closing, int stepWithSelection,
                       int stepWithoutSelection) const;
    // The selection is deleted as an ordinary edit, then `fragment` goes in at the caret and the
    // caret column grows by its length.
    void InsertFragment(const QString& fragment) const;
    // `text` goes in before the selection start; the selection keeps covering the same
    // characters and the insertion point moves past the text. The scheme is left alone.
    void InsertAtSelectionStart(const QString& text) const;
    // The selection replaced by `text` within the whole-text write; afterwards nothing is
    // selected and the caret stands just after the text.
    void replaceSelectionInText(const QString& text) const;

    // An empty line added at the end as an ordinary edit (with its change notification), then
    // `text` appended after it in a whole-text write; the caret stays where it was.
    void appendAfterEmptyLine(const QString& text) const;
    // The HTML scheme, the scheme menu's marks left alone.
    void switchToHtml() const;

    CodeEditor& editor() const { return *m_editor; }

private:
    // `text` in its editor form in place of the characters [p, p + n), in one whole-text write;
    // returns how many editor characters it takes.
    int placeInText(int p, int n, const QString& text) const;

    CodeEditor* m_editor;
    DocumentState* m_document;
    std::function<void()> m_switchToHtml;
};
