#include "markup/markup_inserter.h"

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/insertion_text.h"

MarkupInserter::MarkupInserter(CodeEditor& editor, DocumentState& document,
                               std::function<void()> switchToHtml)
    : m_editor(&editor), m_document(&document), m_switchToHtml(std::move(switchToHtml)) {}

void MarkupInserter::WrapSelection(const QString& opening, const QString& closing,
                                   int stepWithSelection, int stepWithoutSelection) const {
    CodeEditor& e = *m_editor;
    const editor_text::Characters characters = e.characters();
    const int p = e.selectionStart();
    const int n = e.selectionLength();
    const int line = e.caretLine();
    const int column = e.caretColumn();
    QString text = e.editorText();
    const int from = insertion_text::indexOfCharacter(text, p, characters);
    const int to = insertion_text::indexOfCharacter(text, p + n, characters);
    text = insertion_text::wrapped(std::move(text), from, to - from,
                                   insertion_text::editorForm(opening, characters),
                                   insertion_text::editorForm(closing, characters));
    e.setEditorText(text);

    // The write keeps the caret's line and column. Should a selection outlive it, it is dropped
    // first, so that the column rule moves a plain caret.
    if (e.selectionLength() != 0) {
        e.setSelectionLength(0);
        const QStringView before = QStringView(text).first(insertion_text::lineStart(text, line));
        e.setSelectionStart(insertion_text::characterCount(before, characters) + column);
    }
    // The rule counts the opening as given (the table's LF as one character), but a character
    // the editor holds as "&#N;" counts as that reference, or the caret would land inside it.
    e.setCaretColumn(insertion_text::wrapCaretColumn(
        column, n > 0,
        insertion_text::characterCount(insertion_text::characterForm(opening, characters),
                                       characters),
        stepWithSelection, stepWithoutSelection));
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified.set(true);
}

void MarkupInserter::InsertFragment(const QString& fragment) const {
    CodeEditor& e = *m_editor;
    if (e.selectionLength() > 0)
        e.setSelectedText(QString()); // an ordinary deletion, undone on its own
    const editor_text::Characters characters = e.characters();
    const int p = e.selectionStart();
    const int column = e.caretColumn();
    QString text = e.editorText();
    const int at = insertion_text::indexOfCharacter(text, p, characters);
    e.setEditorText(insertion_text::inserted(std::move(text), at,
                                             insertion_text::editorForm(fragment, characters)));
    e.setCaretColumn(column + insertion_text::characterCount(
                                  insertion_text::characterForm(fragment, characters), characters));
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified.set(true);
}

int MarkupInserter::placeInText(int p, int n, const QString& text) const {
    CodeEditor& e = *m_editor;
    const editor_text::Characters characters = e.characters();
    const QString insert = insertion_text::editorForm(text, characters);
    QString whole = e.editorText();
    const int from = insertion_text::indexOfCharacter(whole, p, characters);
    const int to = insertion_text::indexOfCharacter(whole, p + n, characters);
    e.setEditorText(insertion_text::replaced(std::move(whole), from, to - from, insert));
    return insertion_text::characterCount(insert, characters);
}

void MarkupInserter::InsertAtSelectionStart(const QString& text) const {
    CodeEditor& e = *m_editor;
    const int p = e.selectionStart();
    const int n = e.selectionLength();
    const int placed = placeInText(p, 0, text);
    // Set both ends: whatever the write did to the selection, it covers the same characters.
    e.setSelectionLength(0);
    e.setSelectionStart(p + placed);
    if (n > 0)
        e.setSelectionLength(n);
    m_document->documentModified.set(true);
}

void MarkupInserter::replaceSelectionInText(const QString& text) const {
    CodeEditor& e = *m_editor;
    const int p = e.selectionStart();
    const int placed = placeInText(p, e.selectionLength(), text);
    e.setSelectionLength(0);
    e.setSelectionStart(p + placed);
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified.set(true);
}

void MarkupInserter::appendAfterEmptyLine(const QString& text) const {
    CodeEditor& e = *m_editor;
    // The editor holds no final line break: one more makes one more (empty) last line.
    e.append(QStringLiteral("\r\n"));
    e.setEditorText(e.editorText() + insertion_text::editorForm(text, e.characters()));
    m_document->documentModified.set(true);
}

void MarkupInserter::switchToHtml() const {
    if (m_switchToHtml)
        m_switchToHtml();
}
