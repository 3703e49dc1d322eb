#pragma once

// Which kinds of typing help are on ("Настройки" → "Помощь при наборе").
struct TypingSettings {
    bool lists = true;      // completion lists
    bool closeTags = false; // a typed ">" adds the end tag: it changes what the key types
    bool folding = true;
    bool matching = true; // the tag and bracket pairs at the caret
};
