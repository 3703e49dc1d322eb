#pragma once

class QWidget;
class DocumentsController;
class TMAIN;

// Preview and information: the browser preview (Action12), help (Action63), the web and mail
// links (Action64, Action65, Action67, Action68), About (Action66) and the tips (Action90).
void wireInfo(TMAIN& main, DocumentsController& documents);

// The windows TAbout and TSovety, created in their places among the program's windows. The tips
// window starts its one-shot start-up timer when "SovetyOnLoad" is 1.
QWidget* createAboutWindow(TMAIN& main);
QWidget* createTipsWindow(TMAIN& main);
