#pragma once

class QWidget;
class DateTimeOptionStore;
class TMAIN;
class TOption;

// The options dialog: command "Праметры..." (Action60) and the dialog's effects on the main
// window.
void wireOptions(TMAIN& main);

// The window TOption, created in its place among the program's windows: it reads the options,
// applies them to the main window (tool bars included) and leaves the document unmodified.
QWidget* createOptionsWindow(TMAIN& main, DateTimeOptionStore& store);

// The dialog once created, else nullptr.
TOption* optionsWindow(TMAIN& main);
