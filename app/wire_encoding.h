#pragma once

class DocumentsController;
class TMAIN;

// The "Кодировка" submenu of "Файл": the bound file read again in the other encoding, and Save As
// in a chosen encoding.
void wireEncoding(TMAIN& main, DocumentsController& documents);
