/*
 * Free functions with no shared state: one configures an editor passed in by the caller, the
 * others return a new button handed to the given parent.
 */
#include "scripts/script_dialog_look.h"

#include "core/program_colours.h"
#include "editor/code_editor.h"

#include <QPushButton>

namespace script_dialog {

void setUpCodeEditor(CodeEditor& editor, HighlightScheme* js) {
    editor.setHighlighter(js);
    editor.setGutterWidth(0);
    editor.setUndoLimit(100);
}

QPushButton* boldButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setAutoDefault(false);
    b->setDefault(true);
    return b;
}

QPushButton* redButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // With auto-default off, focusing this button does not take Enter away from the dialog's
    // default one.
    b->setAutoDefault(false);
    twcolors::setTextColour(*b, twcolors::kRedText);
    return b;
}

} // namespace script_dialog
