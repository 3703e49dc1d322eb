#include "wizards/wizard_insertion.h"

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/insertion_text.h"

void insertBeforeSelectionStart(CodeEditor& editor, DocumentState& document,
                                const QString& fragment) {
    const editor_text::Characters characters = editor.characters();
    QString text = editor.editorText();
    const int start = insertion_text::indexOfCharacter(text, editor.selectionStart(), characters);
    // The editor's form first, so that the LFs count as the CR LFs the editor will hold.
    editor.setEditorText(insertion_text::inserted(
        std::move(text), start, insertion_text::editorForm(fragment, characters)));
    document.documentModified.set(true);
}
