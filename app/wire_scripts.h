#pragma once

class QWidget;
class ScriptCollection;
class TMAIN;

// The script collection's commands (Action36, 37, 38, 39, 99 and the list's double-click) and
// the notebook's context-menu commands (Action97, 75, 95, 96, 98).
ScriptCollection& wireScripts(TMAIN& main);

// The windows TForm2, TForm3 and TDeleteScript, each created in its place among the program's
// windows.
QWidget* createAddScriptWindow(TMAIN& main, ScriptCollection& scripts);
QWidget* createViewScriptWindow(TMAIN& main, ScriptCollection& scripts);
QWidget* createDeleteScriptWindow(TMAIN& main);
