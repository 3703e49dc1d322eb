#pragma once

#include <QString>

class CodeEditor;
struct DocumentState;

// The wizards' way in: the fragment goes before the selection start (a selection is not
// replaced) in one whole-text write, so it is one undo step; the caret keeps its line and column.
// Sets documentModified.
void insertBeforeSelectionStart(CodeEditor& editor, DocumentState& document,
                                const QString& fragment);
