#pragma once

class MarkupInserter;
class QWidget;
class TMAIN;

// The markup-insertion commands: the tag, link and form-element commands, the colour command
// and the symbol palette's command (Action70).
void wireMarkup(TMAIN& main);

// The insertion procedures on the main editor and document, switching to the HTML scheme: the one
// place that switch is connected, for every markup window and command.
MarkupInserter mainInserter(TMAIN& main);

// The TSymbol window, created in its place among the program's windows.
QWidget* createSymbolPalette(TMAIN& main);
