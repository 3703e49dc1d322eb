#pragma once

class DocumentsController;
class TMAIN;

// "Концы строк: LF" and "Концы строк: CR LF" in the "Кодировка" submenu of "Файл": the line ends
// the document is saved with (Action251, Action252); the current one is checked.
void wireLineEnds(TMAIN& main, DocumentsController& documents);
