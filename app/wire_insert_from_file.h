#pragma once

class QWidget;
class TMAIN;

// "Вставить рисунок" (Action16) and the "Из файла..." commands: the image dialog (Action112),
// the text dialog (Action113) and the file name (Action114).
void wireInsertFromFile(TMAIN& main);

// The TImage1 and TText1 windows, created in their places among the program's windows.
QWidget* createImageWindow(TMAIN& main);
QWidget* createTextFromFileWindow(TMAIN& main);
