#pragma once

class TMAIN;
class TypingHelper;
class FoldController;

// What wireTyping makes: the main editor's typing helper and fold margin (children of the main
// window).
struct TypingWiring {
    TypingHelper& helper;
    FoldController& folds;
};

// Typing help in the main editor: completion lists, closing tags, folding, pair marks, find
// next and previous, and the "Помощь при наборе" settings kept in Setting.ini [TYPING].
TypingWiring wireTyping(TMAIN& main);
