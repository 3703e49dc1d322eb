#pragma once

class DocumentsController;
class TMAIN;

// The document commands: new documents and templates (Action9, 1, 116, 2), open, save, save as,
// print and open in a new window (Action4, 5, 6, 7, 74), the journal (Action100 to 111).
DocumentsController& wireDocuments(TMAIN& main);
