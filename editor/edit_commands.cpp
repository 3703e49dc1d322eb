#include "editor/edit_commands.h"

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/main_editor.h"

QList<EditCommand> editCommands(MainEditorController& c) {
    auto modifying = [&c](void (QsciScintilla::*operation)()) {
        return [&c, operation] {
            (c.editor().*operation)();
            c.document().documentModified = true;
        };
    };
    return {
        {10, modifying(&QsciScintilla::undo)},  {11, modifying(&QsciScintilla::redo)},
        {40, modifying(&QsciScintilla::cut)},   {41, [&c] { c.editor().copy(); }},
        {42, modifying(&QsciScintilla::paste)}, {43, [&c] { c.editor().selectAll(true); }},
        {13, [&c] { c.showFind(); }},           {15, [&c] { c.showReplace(); }},
        {93, [&c] { c.goToLine(); }},
    };
}
