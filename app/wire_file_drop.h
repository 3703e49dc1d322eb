#pragma once

class DocumentsController;
class TMAIN;

// Files dropped onto the main window (its editor included) from a file manager open as Open
// does, with the save-before-open question when the document is modified. Dropped text is left
// to the editor, which inserts it.
void wireFileDrop(TMAIN& main, DocumentsController& documents);
