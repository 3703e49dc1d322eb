#pragma once

class QDialog;
class QString;
class TMAIN;

// Shows one of the program's dialogs modally, centred on the main window and kept on a screen;
// returns its result. The caller hides it again where it needs to.
int execCentred(TMAIN& main, QDialog& dialog);

// The same, hidden again afterwards.
void showCentred(TMAIN& main, QDialog& dialog);
// The program's window of that objectName, if it is a dialog; nothing happens otherwise.
void showCentred(TMAIN& main, const QString& objectName);
