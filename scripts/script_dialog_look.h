#pragma once

#include <QString>

class CodeEditor;
class HighlightScheme;
class QPushButton;
class QWidget;

// What the script dialogs share: their code editor's settings and their two kinds of button.
namespace script_dialog {

// JavaScript colours, no line-number gutter, 100 undo steps (the fixed-pitch font, tab size 4
// and the indent kept on Enter are every code editor's own).
void setUpCodeEditor(CodeEditor& editor, HighlightScheme* js);
QPushButton* boldButton(const QString& caption, QWidget* parent);
QPushButton* redButton(const QString& caption, QWidget* parent);

} // namespace script_dialog
