#include "editor/code_editor.h"

// Placeholder until the highlighting engine lands: plain text.
void CodeEditor::setHighlighter(HighlightScheme* scheme) {
    m_scheme = scheme;
    applyHighlighter();
}

void CodeEditor::applyHighlighter() {}
