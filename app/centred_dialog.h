#pragma once

class QDialog;
class TMAIN;

// Shows one of the program's dialogs modally, centred on the main window and kept on a screen;
// returns its result. The caller hides it again where it needs to.
int execCentred(TMAIN& main, QDialog& dialog);
