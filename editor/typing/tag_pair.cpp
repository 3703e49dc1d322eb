/*
 * Finds the tag at a caret position and the tag that pairs with it, rereading the text on each
 * call. tagPairAt locates the "<" at or before the caret and has readTag measure that tag. From a
 * start tag it scans forward and counts nesting; from an end tag it scans from the start of the
 * text with a stack of open start tags. Only tags that pairs() accepts and that share the name
 * take part, so other elements need not be balanced.
 */
#include "editor/typing/tag_pair.h"

#include "editor/typing/typing_context.h"

#include <string>
#include <vector>

namespace typing {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

struct Tag {
    ByteRange range;
    std::string name; // lower case; empty: not an element tag
    bool end = false;
    bool selfClosed = false;
};

// The tag starting at text[lt] == '<'; range.end is npos when it does not end in the text.
Tag readTag(std::string_view text, std::size_t lt) {
    Tag tag;
    tag.range.start = lt;
    std::size_t i = lt + 1;
    // A comment comes back with an empty name, so pairs() rejects it, and with its whole range, so
    // callers step over any tags inside it.
    if (text.substr(lt).starts_with("<!--")) {
        const std::size_t close = text.find("-->", lt + 4);
        tag.range.end = close == std::string_view::npos ? close : close + 3;
        return tag;
    }
    if (i < text.size() && text[i] == '/') {
        tag.end = true;
        ++i;
    }
    if (i < text.size() && isLetter(text[i])) {
        while (i < text.size() && isNameChar(text[i]))
            tag.name += lower(text[i++]);
    }
    // A tag longer than this is taken for a stray "<": no scan runs far past it.
    constexpr std::size_t kLongestTag = 2048;
    char quote = 0;
    for (; i < text.size() && i - lt < kLongestTag; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            break;
        } else if (c == '>') {
            tag.selfClosed = text[i - 1] == '/';
            tag.range.end = i + 1;
            return tag;
        }
    }
    tag.range.end = std::string_view::npos;
    return tag;
}

bool pairs(const Tag& tag) {
    return !tag.name.empty() && !tag.selfClosed && !isVoidElement(tag.name);
}

} // namespace

std::optional<TagPair> tagPairAt(std::string_view text, std::size_t caret) {
    if (caret > text.size())
        return std::nullopt;
    // The tag around the caret: the caret stands inside it, on its "<", or just after its ">".
    std::size_t lt = caret < text.size() && text[caret] == '<'
                         ? caret
                         : text.rfind('<', caret == 0 ? 0 : caret - 1);
    // With the caret at 3, just after "<b>", the search from 2 finds the "<" at 0; if another "<"
    // stands at 3, that tag is taken instead.
    if (lt == std::string_view::npos)
        return std::nullopt;
    const Tag here = readTag(text, lt);
    if (here.range.end == std::string_view::npos || caret > here.range.end || !pairs(here))
        return std::nullopt;
    if (!here.end) {
        // In "<b><b></b></b>" the inner start tag raises nested to 1, the first end tag finds 1
        // and lowers it to 0, and the second finds 0 and is the partner.
        int nested = 0;
        for (std::size_t i = here.range.end; (i = text.find('<', i)) != std::string_view::npos;) {
            const Tag tag = readTag(text, i);
            if (tag.range.end == std::string_view::npos)
                return std::nullopt;
            i = tag.range.end;
            if (tag.name != here.name || !pairs(tag))
                continue;
            if (!tag.end)
                ++nested;
            else if (nested-- == 0)
                return TagPair{here.range, tag.range};
        }
        return std::nullopt;
    }
    // Start tags of this name that are still open, innermost last. An end tag of the name removes
    // the latest one, so what is on top on reaching lt is the partner.
    std::vector<ByteRange> open;
    for (std::size_t i = 0; (i = text.find('<', i)) != std::string_view::npos && i < lt;) {
        const Tag tag = readTag(text, i);
        if (tag.range.end == std::string_view::npos && text.substr(i).starts_with("<!--"))
            break; // the rest is a comment
        // A "<" that does not begin a tag ending by lt is taken as a stray one, and the search
        // moves on by one byte.
        if (tag.range.end == std::string_view::npos || tag.range.end > lt) {
            ++i;
            continue;
        }
        i = tag.range.end;
        if (tag.name != here.name || !pairs(tag))
            continue;
        if (!tag.end)
            open.push_back(tag.range);
        else if (!open.empty())
            open.pop_back();
    }
    if (open.empty())
        return std::nullopt;
    return TagPair{here.range, open.back()};
}

} // namespace typing
