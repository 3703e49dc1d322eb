#pragma once

class QWidget;
class TMAIN;

// The three wizards' commands: meta tags (Action62), pop-up window (Action61), CSS style
// (Action119).
void wireWizards(TMAIN& main);

// The wizard windows, created in their places among the program's windows.
QWidget* createPopupWindowWizard(TMAIN& main);
QWidget* createMetaTagWizard(TMAIN& main);
QWidget* createCssWizard(TMAIN& main);
