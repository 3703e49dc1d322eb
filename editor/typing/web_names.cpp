/*
 * Reads the word-list text into lookup tables and picks from them the names that fit a caret
 * context. Parsing is strict: a malformed line rejects the whole text, so a caller gets complete
 * tables or nothing. Selection collects matches in a set, which removes duplicates and sorts them,
 * and then reorders entities alone. The document's own JavaScript words are gathered separately
 * and passed into the selection beside the keywords.
 */
#include "editor/typing/web_names.h"

#include <algorithm>
#include <set>

namespace typing {
namespace {

constexpr std::string_view kFirstLine = "Tagwrighter web names 1";

// Runs of spaces yield no empty words. In "a  b" the second space is found at the position where
// the search starts, so nothing is added for it.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i <= line.size()) {
        const std::size_t space = std::min(line.find(' ', i), line.size());
        if (space > i)
            words.emplace_back(line.substr(i, space - i));
        i = space + 1;
    }
    return words;
}

// An empty prefix matches every word. Without regard to case only A to Z are folded, so the result
// does not depend on the locale and other bytes must be equal.
bool startsWith(std::string_view word, std::string_view prefix, bool matchCase) {
    if (word.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = word[i];
        char b = prefix[i];
        if (!matchCase) {
            a = char(a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a);
            b = char(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
        }
        if (a != b)
            return false;
    }
    return true;
}

void addMatching(std::set<std::string>& out, const std::vector<std::string>& words,
                 std::string_view prefix, bool matchCase = false) {
    for (const std::string& w : words) {
        if (startsWith(w, prefix, matchCase))
            out.insert(w);
    }
}

// Gives a pointer into the map, or null for an unknown key, so callers can tell a missing entry
// from an empty list without copying. It is valid only as long as the map entry.
const std::vector<std::string>*
find(const std::map<std::string, std::vector<std::string>, std::less<>>& map,
     std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// Goes line by line, with `section` carrying the current heading over to the lines below it. Blank
// lines are skipped, but not before the first line has been matched.
std::optional<WebNames> parseWebNames(std::string_view text) {
    WebNames names;
    std::string section;
    bool first = true;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find('\n', i);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(i, end - i);
        i = end + 1;
        // Accepts Windows line ends; otherwise the first line would not compare equal and last
        // words would keep the "\r".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != kFirstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // A lone "[" fails here, because its last character is also "[". An empty "[]" passes
            // and is then rejected as an unknown section.
            if (line.back() != ']')
                return std::nullopt;
            section = std::string(line.substr(1, line.size() - 2));
            static const std::set<std::string, std::less<>> known = {
                "elements", "void", "attributes", "values", "entities", "css", "js"};
            if (!known.contains(section))
                return std::nullopt;
            continue;
        }
        std::vector<std::string> words = splitWords(line);
        // Rejects a line of nothing but spaces and any words that come before the first heading.
        if (words.empty() || section.empty())
            return std::nullopt;
        if (section == "elements") {
            names.elements.push_back(words.front());
        } else if (section == "entities") {
            names.entities.push_back(words.front());
        } else if (section == "js") {
            names.jsKeywords.push_back(words.front());
        } else if (section == "attributes") {
            const std::string tag = words.front();
            words.erase(words.begin());
            // The first word is the key and the rest its list. A later line for the same key
            // replaces the earlier one, without merging.
            names.attributes[tag] = std::move(words);
        } else if (section == "values") {
            // Two words form the key and at least one value must follow: "input type text radio"
            // is stored under "input type" as "text" and "radio".
            if (words.size() < 3)
                return std::nullopt;
            const std::string key = words[0] + ' ' + words[1];
            words.erase(words.begin(), words.begin() + 2);
            names.values[key] = std::move(words);
        } else if (section == "css") {
            const std::string property = words.front();
            words.erase(words.begin());
            names.css[property] = std::move(words);
        }
    }
    // `first` is still true when the text was empty. Values and JavaScript keywords are not
    // required here, so a file without them is accepted.
    if (first || names.elements.empty() || names.entities.empty() || names.css.empty() ||
        names.attributes.empty())
        return std::nullopt;
    return names;
}

// An unknown tag, attribute or property adds nothing, so the result may be empty.
std::vector<std::string> listFor(const Context& context, const WebNames& names,
                                 const std::vector<std::string>& jsWords) {
    std::set<std::string> out;
    const std::string_view prefix = context.prefix;
    switch (context.kind) {
    case ListKind::None:
        break;
    case ListKind::Element:
        addMatching(out, names.elements, prefix);
        break;
    case ListKind::EndTag:
        // Offers at most one name, the innermost open element, and none once the typed letters
        // differ from it.
        if (!context.tag.empty() && startsWith(context.tag, prefix, false))
            out.insert(context.tag);
        break;
    case ListKind::Attribute:
        // The element's own attributes and the global ones are both offered; a name in both lists
        // appears once.
        if (const auto* own = find(names.attributes, context.tag))
            addMatching(out, *own, prefix);
        if (const auto* global = find(names.attributes, "*"))
            addMatching(out, *global, prefix);
        break;
    case ListKind::AttributeValue:
        // Here the element's own list replaces the global one. If it exists, the global list is
        // not consulted, even when no value in the own list matches the prefix.
        if (const auto* own = find(names.values, context.tag + ' ' + context.attribute))
            addMatching(out, *own, prefix);
        else if (const auto* global = find(names.values, "* " + context.attribute))
            addMatching(out, *global, prefix);
        break;
    case ListKind::Entity:
        addMatching(out, names.entities, prefix, true);
        break;
    case ListKind::CssProperty:
        for (const auto& [property, keywords] : names.css) {
            if (startsWith(property, prefix, false))
                out.insert(property);
        }
        break;
    case ListKind::CssValue:
        if (const auto* keywords = find(names.css, context.attribute))
            addMatching(out, *keywords, prefix);
        break;
    case ListKind::JsWord:
        addMatching(out, names.jsKeywords, prefix, true);
        addMatching(out, jsWords, prefix, true);
        break;
    }
    std::vector<std::string> list(out.begin(), out.end());
    if (context.kind == ListKind::Entity) {
        // Each name before its legacy form without ";", so that the first choice is the full one.
        auto base = [](const std::string& s) {
            return std::string_view(s).substr(0, s.size() - (s.ends_with(';') ? 1 : 0));
        };
        // Comparing without the ";" puts "amp;" before "amp", where byte order has them the other
        // way round. It also puts "sup;" before "sup1;", although "1" sorts before ";".
        std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
            if (base(a) != base(b))
                return base(a) < base(b);
            return a.ends_with(';') && !b.ends_with(';');
        });
    }
    return list;
}

// Splits the text into runs of ASCII letters, digits, "_" and "$", and keeps a run or drops it as
// a whole: "12px" begins with a digit, so "px" is not offered either.
std::vector<std::string> wordsOf(std::string_view text, std::size_t skipEnd) {
    auto isName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '$';
    };
    // The views point into `text` and avoid a copy per occurrence. The returned strings are
    // copies, so the result may outlive the text.
    std::set<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isName(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isName(text[i]))
            ++i;
        // Only the run ending exactly at skipEnd is left out. In "foo fo" with skipEnd 6, "fo" is
        // dropped and "foo" kept; the same word elsewhere in the text still counts.
        if (i - start >= 2 && !(text[start] >= '0' && text[start] <= '9') && i != skipEnd)
            words.insert(text.substr(start, i - start));
    }
    return {words.begin(), words.end()};
}

} // namespace typing
