/*
 * Works out from the text before the caret which kind of list fits there and what prefix of an
 * entry is already typed. contextAt picks the language, in HTML by looking for an open <style> or
 * <script>, and hands the text to htmlContext, cssContext or jsContext; an empty Context means
 * that nothing fits. No state is kept between calls, and unfinished text is the normal input.
 * innermostOpenElement supplies the element an end tag would close, elementToClose names the
 * element whose start tag a final ">" completes, and endTagFollows tells whether an end tag of a
 * given name comes next.
 */
#include "editor/typing/typing_context.h"

#include <algorithm>
#include <array>
#include <vector>

namespace typing {
namespace {

// isVoidElement looks names up by binary search, so the entries have to stay in lower case and
// sorted in byte order; a misplaced one may not be found.
constexpr std::array kVoid = {
#include "editor/typing/void_elements.inc"
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}
// Characters of element and attribute names.
bool isNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '-' || c == '_' || c == ':' || c == '.';
}
bool isCssNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '-' || c == '_';
}
// Bytes from 0x80 up count as part of a name so that non-ASCII identifiers are not cut; the cast
// is needed because char may be signed.
bool isJsNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '$' || (unsigned char)c >= 0x80;
}

// The run of characters satisfying `keep` that ends `text`.
template <typename Pred> std::string_view trailing(std::string_view text, Pred keep) {
    std::size_t start = text.size();
    while (start > 0 && keep(text[start - 1]))
        --start;
    return text.substr(start);
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i])
            return false;
    }
    return true;
}

// The last place `word` (lower case, starting with a character that has no case) occurs in
// text before `before`, regardless of case; npos when none.
std::size_t findLastNoCase(std::string_view text, std::string_view word, std::size_t before) {
    if (word.empty() || text.size() < word.size())
        return std::string_view::npos;
    // No match can start past size - word.size(), so the search begins there at the latest.
    // Looking for "<style" in "<STYLE> </style", it starts at 9, rejects the "<" at 8, goes on
    // from 7 and matches at 0.
    std::size_t i = std::min(before, text.size() - word.size());
    for (;;) {
        i = text.rfind(word.front(), i);
        if (i == std::string_view::npos)
            return i;
        if (startsWithNoCase(text.substr(i), word))
            return i;
        if (i == 0)
            return std::string_view::npos;
        --i;
    }
}

std::size_t lastOf(std::string_view text, std::string_view word) {
    return findLastNoCase(text, word, text.size());
}

bool after(std::size_t a, std::size_t b) { // a found and later than b (or b not found)
    return a != std::string_view::npos && (b == std::string_view::npos || a > b);
}

// An embedded <style> or <script> element open at the end of the text: where its content starts.
struct Embedded {
    Language language = Language::Html;
    std::size_t contentStart = 0;
};

// Compares the last start and end tags of both elements and looks at whichever start tag is later.
// For "<style>a{" the ">" is at 6, so the content starts at 7. The default result, Html, covers
// both a closed element and a start tag still being typed, so that its attributes get HTML lists.
Embedded embeddedAt(std::string_view before) {
    const std::size_t style = lastOf(before, "<style");
    const std::size_t styleEnd = lastOf(before, "</style");
    const std::size_t script = lastOf(before, "<script");
    const std::size_t scriptEnd = lastOf(before, "</script");
    auto open = [&](std::size_t start, std::size_t end, Language language) -> Embedded {
        if (!after(start, end))
            return {};
        const std::size_t close = before.find('>', start);
        if (close == std::string_view::npos)
            return {}; // still inside the start tag
        return {language, close + 1};
    };
    if (after(style, script) ||
        (style != std::string_view::npos && script == std::string_view::npos))
        return open(style, styleEnd, Language::Css);
    if (script != std::string_view::npos)
        return open(script, scriptEnd, Language::Js);
    return {};
}

bool inBlockComment(std::string_view text, std::string_view open, std::string_view close) {
    return after(text.rfind(open), text.rfind(close));
}

Context entityContext(std::string_view text) {
    // "&am" gives the prefix "am" and a bare "&" an empty one; "&1" and "&#" give nothing.
    const std::string_view name = trailing(text, [](char c) { return isLetter(c) || isDigit(c); });
    if (text.size() > name.size() && text[text.size() - name.size() - 1] == '&' &&
        (name.empty() || isLetter(name.front())))
        return {ListKind::Entity, std::string(name), {}, {}};
    return {};
}

// Inside a start tag: `tag` is the text after "<" (the name first).
Context startTagContext(std::string_view tag) {
    // htmlContext calls this only when the tag starts with a letter and holds some character that
    // cannot be in a name, so `tag` is not empty and tag.back() below is valid.
    std::size_t i = 0;
    while (i < tag.size() && isNameChar(tag[i]))
        ++i;
    const std::string name = lowered(tag.substr(0, i));
    // Walk the attributes: name, "=", value (quoted or bare).
    std::string attribute;
    while (i < tag.size()) {
        const char c = tag[i];
        if (isSpace(c) || c == '/') {
            ++i;
            continue;
        }
        if (isNameChar(c)) {
            const std::size_t start = i;
            while (i < tag.size() && isNameChar(tag[i]))
                ++i;
            // A name running to the end is the one being typed. It counts as an attribute only
            // after white space or "/", so "a hr" gives the prefix "hr" for element "a", while a
            // name glued to a closing quote gives nothing.
            if (i == tag.size()) {
                if (start > 0 && (isSpace(tag[start - 1]) || tag[start - 1] == '/'))
                    return {ListKind::Attribute, std::string(tag.substr(start)), name, {}};
                return {};
            }
            attribute = lowered(tag.substr(start, i - start));
            continue;
        }
        if (c == '=') {
            ++i;
            while (i < tag.size() && isSpace(tag[i]))
                ++i;
            if (i == tag.size())
                return {};
            const char quote = tag[i];
            if (quote == '"' || quote == '\'') {
                const std::size_t close = tag.find(quote, i + 1);
                // No closing quote means the caret is in this value: 'a href="x' gives prefix "x",
                // element "a" and attribute "href". A value holding anything but name characters,
                // such as a space, gives nothing.
                if (close == std::string_view::npos) {
                    const std::string_view value = tag.substr(i + 1);
                    if (!std::all_of(value.begin(), value.end(), isNameChar))
                        return {};
                    return {ListKind::AttributeValue, std::string(value), name, attribute};
                }
                i = close + 1;
            } else {
                while (i < tag.size() && !isSpace(tag[i]))
                    ++i;
                if (i == tag.size())
                    return {};
            }
            continue;
        }
        ++i; // a stray character
    }
    // The walk ended between attributes: after white space a new one can begin, directly after a
    // closing quote it cannot yet.
    if (isSpace(tag.back()))
        return {ListKind::Attribute, {}, name, {}};
    return {};
}

Context htmlContext(std::string_view text) {
    if (inBlockComment(text, "<!--", "-->"))
        return {};
    // The last "<" starts the tag the caret is in unless a ">" outside quotes closes it (quoted
    // values may hold ">").
    const std::size_t lt = text.rfind('<');
    bool inTag = lt != std::string_view::npos;
    char quote = 0;
    char previous = 0; // the last character before this one that is not white space
    // Without any "<", lt + 1 wraps to 0, but inTag is false and the loop does not run. A quote
    // opens only after "=", white space aside, so an apostrophe elsewhere in the tag does not hide
    // the closing ">".
    for (std::size_t i = lt + 1; inTag && i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if ((c == '"' || c == '\'') && previous == '=') {
            quote = c;
        } else if (c == '>') {
            inTag = false;
        }
        if (!isSpace(c))
            previous = c;
    }
    if (inTag) {
        const std::string_view tag = text.substr(lt + 1);
        // Comes before the tag cases because an entity can also stand in an attribute value, where
        // the "&" would otherwise make startTagContext give up.
        if (const Context entity = entityContext(tag); entity.kind != ListKind::None)
            return entity;
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = tag.substr(1);
            if (!std::all_of(name.begin(), name.end(), isNameChar))
                return {};
            return {
                ListKind::EndTag, std::string(name), innermostOpenElement(text.substr(0, lt)), {}};
        }
        // A bare "<" passes this test too and gives an Element list with an empty prefix.
        if (std::all_of(tag.begin(), tag.end(), isNameChar)) {
            if (!tag.empty() && !isLetter(tag.front()))
                return {};
            return {ListKind::Element, std::string(tag), {}, {}};
        }
        if (!isLetter(tag.front()))
            return {}; // "<!", "<?", "< "
        return startTagContext(tag);
    }
    return entityContext(text);
}

// Counts the braces still open, leaving out those in comments. A surplus "}" is dropped, so "} a
// {" gives 1 and not 0.
int braceDepth(std::string_view text) {
    int depth = 0;
    bool comment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (comment) {
            if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
                comment = false;
                ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            comment = true;
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && depth > 0) {
            --depth;
        }
    }
    return depth;
}

Context cssContext(std::string_view text) {
    if (inBlockComment(text, "/*", "*/"))
        return {};
    const std::string_view name = trailing(text, isCssNameChar);
    if (!name.empty() && isDigit(name.front()))
        return {};
    const std::string_view rest = text.substr(0, text.size() - name.size());
    // The nearest of these marks decides what is being typed. In "a{color: re" it is the ":", so
    // the prefix is "re" and the name before the mark, "color", is the property. After "{" or ";"
    // a property begins. At brace depth 0 the caret is outside every block, where nothing is
    // offered.
    const std::size_t mark = rest.find_last_of("{};:");
    if (mark == std::string_view::npos || braceDepth(text) == 0)
        return {};
    const std::string_view between = rest.substr(mark + 1);
    if (rest[mark] == ':') {
        if (between.find_first_of("\"'") != std::string_view::npos)
            return {};
        const std::string_view head = rest.substr(0, mark);
        std::size_t end = head.size();
        while (end > 0 && isSpace(head[end - 1]))
            --end;
        const std::string_view property = trailing(head.substr(0, end), isCssNameChar);
        if (property.empty())
            return {};
        return {ListKind::CssValue, std::string(name), {}, lowered(property)};
    }
    // A property name has to be the first thing after "{" or ";": in "a{b c" the "b" in between
    // rules out a list.
    if (rest[mark] == '}' || !std::all_of(between.begin(), between.end(), isSpace))
        return {};
    return {ListKind::CssProperty, std::string(name), {}, {}};
}

Context jsContext(std::string_view text) {
    if (inBlockComment(text, "/*", "*/"))
        return {};
    const std::size_t lineStart = text.find_last_of("\r\n");
    const std::string_view line =
        lineStart == std::string_view::npos ? text : text.substr(lineStart + 1);
    // Quotes are tracked so that "//" in a string does not count as a comment: 'x = "a // b"; fo'
    // still gives the prefix "fo". Only the caret's line is walked.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'' || c == '`') {
            quote = c;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            return {}; // a line comment
        }
    }
    if (quote)
        return {};
    const std::string_view name = trailing(text, isJsNameChar);
    if (!name.empty() && isDigit(name.front()))
        return {};
    return {ListKind::JsWord, std::string(name), {}, {}};
}

} // namespace

bool isVoidElement(std::string_view lowerName) {
    return std::binary_search(kVoid.begin(), kVoid.end(), lowerName,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

Language languageAt(std::string_view before, Language document) {
    if (document != Language::Html)
        return document;
    return embeddedAt(before).language;
}

Context contextAt(std::string_view before, Language document) {
    switch (document) {
    case Language::None:
        return {};
    case Language::Css:
        return cssContext(before);
    case Language::Js:
        return jsContext(before);
    case Language::Html:
        break;
    }
    const Embedded embedded = embeddedAt(before);
    if (embedded.language == Language::Css || embedded.language == Language::Js) {
        const std::string_view content = before.substr(embedded.contentStart);
        // "</" ends the element: the end tag is offered as in HTML.
        if (const std::size_t lt = content.rfind("</"); lt != std::string_view::npos) {
            // In "<style>a{}</st" the content starts at 7 and "</" is at 3 within it, so the
            // prefix is "st" and the first 10 bytes yield "style" as the element to end. If
            // anything but name characters follows the "</", the text is still read as CSS or
            // JavaScript.
            const std::string_view name = content.substr(lt + 2);
            if (std::all_of(name.begin(), name.end(), isNameChar))
                return {ListKind::EndTag,
                        std::string(name),
                        innermostOpenElement(before.substr(0, embedded.contentStart + lt)),
                        {}};
        }
        return embedded.language == Language::Css ? cssContext(content) : jsContext(content);
    }
    return htmlContext(before);
}

std::string innermostOpenElement(std::string_view before) {
    // The elements still open, outermost first, built by reading the text from its start.
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = before.find('<', i)) != std::string_view::npos) {
        if (before.substr(i).starts_with("<!--")) {
            const std::size_t end = before.find("-->", i + 4);
            if (end == std::string_view::npos)
                break;
            i = end + 3;
            continue;
        }
        const bool end = i + 1 < before.size() && before[i + 1] == '/';
        std::size_t n = i + (end ? 2 : 1);
        const std::size_t nameStart = n;
        while (n < before.size() && isNameChar(before[n]))
            ++n;
        if (n == nameStart || !isLetter(before[nameStart])) {
            i = n;
            continue;
        }
        const std::string name = lowered(before.substr(nameStart, n - nameStart));
        // The end of the tag, past quoted values.
        char quote = 0;
        std::size_t close = n;
        for (; close < before.size(); ++close) {
            const char c = before[close];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (close == before.size())
            break; // a tag still being typed
        const bool selfClosed = close > n && before[close - 1] == '/';
        if (end) {
            // An end tag closes the latest element of its name along with what was opened inside
            // it: with div, p and b open, "</p>" leaves div. Without a match it is ignored.
            // std::next(it).base() is the forward iterator to the matched element itself, so the
            // erase includes it.
            const auto it = std::find(open.rbegin(), open.rend(), name);
            if (it != open.rend())
                open.erase(std::next(it).base(), open.end());
        } else if (!selfClosed && !isVoidElement(name)) {
            open.push_back(name);
            if (name == "script" || name == "style") {
                // Their content is not markup: skip to their end tag.
                std::size_t at = close + 1;
                for (;;) {
                    at = before.find("</", at);
                    if (at == std::string_view::npos ||
                        startsWithNoCase(before.substr(at + 2), name))
                        break;
                    at += 2;
                }
                if (at == std::string_view::npos)
                    break; // still inside it
                // Go on at the end tag itself, so that the main loop reads it and takes the
                // element off the stack.
                i = at;
                continue;
            }
        }
        i = close + 1;
    }
    return open.empty() ? std::string() : open.back();
}

std::string elementToClose(std::string_view before, Language document) {
    if (document != Language::Html || before.empty() || before.back() != '>')
        return {};
    const std::string_view head = before.substr(0, before.size() - 1);
    const std::size_t lt = head.rfind('<');
    if (lt == std::string_view::npos)
        return {};
    // Judged by the text before the "<": the start tag of a script is itself still HTML, while
    // "a<b>" inside the script is not a tag.
    if (languageAt(before.substr(0, lt), document) != Language::Html)
        return {};
    if (inBlockComment(before.substr(0, lt), "<!--", "-->"))
        return {};
    const std::string_view tag = head.substr(lt + 1);
    // An end tag begins with "/" and so fails the letter test; a final "/" marks a self-closed
    // tag.
    if (tag.empty() || !isLetter(tag.front()) || tag.back() == '/')
        return {};
    std::size_t n = 0;
    while (n < tag.size() && isNameChar(tag[n]))
        ++n;
    if (n < tag.size() && !isSpace(tag[n]))
        return {};
    // A ">" outside quotes means the tag ended earlier and the last one is plain text, as in "<p
    // id=x>a>".
    char quote = 0;
    for (std::size_t i = n; i < tag.size(); ++i) {
        const char c = tag[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>' || c == '<') {
            return {};
        }
    }
    if (quote)
        return {}; // the ">" is inside a value
    const std::string name = lowered(tag.substr(0, n));
    return isVoidElement(name) ? std::string() : name;
}

bool endTagFollows(std::string_view after, std::string_view name) {
    std::size_t i = 0;
    while (i < after.size() && isSpace(after[i]))
        ++i;
    const std::string_view rest = after.substr(i);
    if (!rest.starts_with("</") || !startsWithNoCase(rest.substr(2), lowered(name)))
        return false;
    // The whole name has to match: for "p", end is 3, and in "</pre>" the "r" there shows a longer
    // name. "</p" at the very end of the text counts as a match.
    const std::size_t end = 2 + name.size();
    return end == rest.size() || !isNameChar(rest[end]);
}

} // namespace typing
