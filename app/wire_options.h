#pragma once

class QWidget;
class TMAIN;
class TOption;

// The options dialog: command "Праметры..." (Action60) and the dialog's effects on the main
// window.
void wireOptions(TMAIN& main);

// The window TOption, created in its place among the program's windows: it reads the options,
// applies them to the main window (tool bars included) and leaves the document unmodified.
QWidget* createOptionsWindow(TMAIN& main);

// The dialog once created, else nullptr.
TOption* optionsWindow(TMAIN& main);
