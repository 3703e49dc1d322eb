#pragma once

class TMAIN;
class TypingHelper;
class FoldController;

// Typing help in the main editor: completion lists, closing tags, folding, pair marks, find
// next and previous, and the "Помощь при наборе" settings kept in Setting.ini [TYPING].
void wireTyping(TMAIN& main);

// The main editor's helpers (nullptr before wiring), for tests.
TypingHelper* typingHelper(TMAIN& main);
FoldController* foldController(TMAIN& main);
