#include "markup/markup_inserter.h"

#include "core/cp1251.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/insertion_text.h"

MarkupInserter::MarkupInserter(CodeEditor& editor, DocumentState& document,
                               std::function<void()> switchToHtml)
    : m_editor(&editor), m_document(&document), m_switchToHtml(std::move(switchToHtml)) {}

void MarkupInserter::WrapSelection(const QString& opening, const QString& closing,
                                   int stepWithSelection, int stepWithoutSelection) const {
    CodeEditor& e = *m_editor;
    const int p = e.selectionStart();
    const int n = e.selectionLength();
    const int line = e.caretLine();
    const int column = e.caretColumn();
    const QString text =
        insertion_text::wrapped(e.editorText(), p, n, insertion_text::editorForm(opening),
                                insertion_text::editorForm(closing));
    e.setEditorText(text);

    // The write keeps the caret's line and column. Should a selection outlive it, it is dropped
    // first, so that the column rule moves a plain caret.
    if (e.selectionLength() != 0) {
        e.setSelectionLength(0);
        e.setSelectionStart(insertion_text::lineStart(text, line) + column);
    }
    // The rule counts the opening as given (the table's LF as one character), but a character
    // the editor holds as "&#N;" counts as that reference, or the caret would land inside it.
    e.setCaretColumn(insertion_text::wrapCaretColumn(
        column, n > 0, int(cp1251::toCharacterReferences(opening).size()), stepWithSelection,
        stepWithoutSelection));
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified = true;
}

void MarkupInserter::InsertFragment(const QString& fragment) const {
    CodeEditor& e = *m_editor;
    if (e.selectionLength() > 0)
        e.setSelectedText(QString()); // an ordinary deletion, undone on its own
    const int p = e.selectionStart();
    const int column = e.caretColumn();
    e.setEditorText(
        insertion_text::inserted(e.editorText(), p, insertion_text::editorForm(fragment)));
    e.setCaretColumn(column + int(cp1251::toCharacterReferences(fragment).size()));
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified = true;
}

void MarkupInserter::InsertAtSelectionStart(const QString& text) const {
    CodeEditor& e = *m_editor;
    const int p = e.selectionStart();
    const int n = e.selectionLength();
    const QString insert = insertion_text::editorForm(text);
    e.setEditorText(insertion_text::inserted(e.editorText(), p, insert));
    // Set both ends: whatever the write did to the selection, it covers the same characters.
    e.setSelectionLength(0);
    e.setSelectionStart(p + int(insert.size()));
    if (n > 0)
        e.setSelectionLength(n);
    m_document->documentModified = true;
}

void MarkupInserter::replaceSelectionInText(const QString& text) const {
    CodeEditor& e = *m_editor;
    const int p = e.selectionStart();
    const int n = e.selectionLength();
    const QString insert = insertion_text::editorForm(text);
    e.setEditorText(insertion_text::replaced(e.editorText(), p, n, insert));
    e.setSelectionLength(0);
    e.setSelectionStart(p + int(insert.size()));
    if (m_switchToHtml)
        m_switchToHtml();
    m_document->documentModified = true;
}
