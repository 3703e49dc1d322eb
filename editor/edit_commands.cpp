/*
 * Pairs command ids with closures that act on the main editor through its controller.
 */
#include "editor/edit_commands.h"

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/main_editor.h"

QList<EditCommand> editCommands(MainEditorController& c) {
    auto modifying = [&c](void (QsciScintilla::*operation)()) {
        // The controller, held by reference, must outlive the list; the operation is copied
        // because the parameter is gone when the closure runs.
        return [&c, operation] {
            (c.editor().*operation)();
            c.document().documentModified.set(true);
        };
    };
    // Copy and Select all skip the wrapper, since they leave the text unchanged.
    return {
        {CommandId::Undo, modifying(&QsciScintilla::undo)},
        {CommandId::Redo, modifying(&QsciScintilla::redo)},
        {CommandId::Cut, modifying(&QsciScintilla::cut)},
        {CommandId::Copy, [&c] { c.editor().copy(); }},
        {CommandId::Paste, modifying(&QsciScintilla::paste)},
        {CommandId::SelectAll, [&c] { c.editor().selectAll(true); }},
        {CommandId::Find, [&c] { c.showFind(); }},
        {CommandId::Replace, [&c] { c.showReplace(); }},
        {CommandId::GoToLine, [&c] { c.goToLine(); }},
    };
}
