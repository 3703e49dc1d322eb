#include "wizards/wizard_insertion.h"

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/insertion_text.h"

void insertBeforeSelectionStart(CodeEditor& editor, DocumentState& document,
                                const QString& fragment) {
    const int start = editor.selectionStart();
    // The editor's form first, so that the LFs count as the CR LFs the editor will hold.
    editor.setEditorText(
        insertion_text::inserted(editor.editorText(), start, insertion_text::editorForm(fragment)));
    document.documentModified = true;
}
