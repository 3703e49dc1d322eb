#pragma once

class TMAIN;

// The live preview pane (Action221, F12) beside the editor, and the message shown when a page
// or web address finds no web browser on the desktop.
void wireLivePreview(TMAIN& main);
