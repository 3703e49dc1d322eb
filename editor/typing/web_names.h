#pragma once

#include "editor/typing/typing_context.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typing {

// The word lists behind the completion lists, as tools/make_web_names.mjs writes them to
// "Typing/web_names.txt": a first line "Tagwrighter web names 1", then sections "[name]" of
// lines of words separated by single spaces.
struct WebNames {
    std::vector<std::string> elements;
    std::map<std::string, std::vector<std::string>, std::less<>> attributes; // "*": global
    std::map<std::string, std::vector<std::string>, std::less<>> values;     // "tag attribute"
    std::vector<std::string> entities; // as written after "&", ";" included where it belongs
    std::map<std::string, std::vector<std::string>, std::less<>> css; // property: keywords
    std::vector<std::string> jsKeywords;
};

// nullopt when the text is not such a file (wrong first line, unknown section, empty lists).
std::optional<WebNames> parseWebNames(std::string_view text);

// The names a list of this context offers, sorted (an entity's name with ";" before its legacy
// form without), those starting with its prefix (entities and JavaScript with regard to case, the
// rest without). jsWords: the document's words, for JsWord.
std::vector<std::string> listFor(const Context& context, const WebNames& names,
                                 const std::vector<std::string>& jsWords = {});

// The JavaScript names in text (at least two characters, not starting with a digit), except the
// one that ends at `skipEnd` (the word being typed), sorted and unique.
std::vector<std::string> wordsOf(std::string_view text, std::size_t skipEnd);

} // namespace typing
