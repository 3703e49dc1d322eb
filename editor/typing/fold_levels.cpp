/*
 * Works out the fold level of one line at a time by walking its bytes as a small state machine.
 * foldLine unpacks the 32-bit state the previous line ended in into a Walker, reads the line as
 * markup, CSS or JavaScript, and packs the result into the state the next line starts from.
 * Nothing is kept between calls, so lines have to be read in order. Once a line ends in the same
 * state as before an edit, the unchanged lines after it keep their levels.
 */
#include "editor/typing/fold_levels.h"

#include <algorithm>

namespace typing {
namespace {

// State bits: depth in the low 16, then the language of the text and what is open across lines.
constexpr std::uint32_t kDepthMask = 0xFFFF;
constexpr int kModeShift = 16; // 2 bits: 0 markup, 1 CSS, 2 JavaScript
constexpr std::uint32_t kMarkupComment = 1u << 18;
constexpr std::uint32_t kBlockComment = 1u << 19;
constexpr std::uint32_t kInTag = 1u << 20;
constexpr std::uint32_t kTagOpened = 1u << 21; // the tag being read added a level
constexpr int kPendingShift = 22;              // 2 bits: the language after this tag's ">"
// Keeps the depth well inside kDepthMask, so deep nesting cannot carry into the mode bits when the
// state is packed.
constexpr int kMaxDepth = 0xF00;

enum Mode : std::uint32_t { Markup = 0, CssMode = 1, JsMode = 2 };

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}
// `at` must not exceed text.size(), since the subtraction is unsigned; `word` must be lower case,
// because only the text is lowered.
bool startsNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

// The state unpacked for one line. minDepth is the lowest depth reached so far on it, which tells
// a line that closes a block from one that does not.
struct Walker {
    int depth;
    int minDepth;
    std::uint32_t flags;
    Mode mode;
    Mode pending;

    void up() { depth = std::min(depth + 1, kMaxDepth); }
    void down() {
        // A surplus closing stops at depth 0, so a stray end tag or brace cannot make later levels
        // negative.
        if (depth > 0)
            --depth;
        minDepth = std::min(minDepth, depth);
    }
};

} // namespace

int foldDepth(std::uint32_t state) {
    return int(state & kDepthMask);
}

FoldLine foldLine(std::uint32_t startState, std::string_view line, Language document) {
    constexpr std::uint32_t kOpen = kMarkupComment | kBlockComment | kInTag | kTagOpened;
    Walker w{foldDepth(startState), foldDepth(startState), startState & kOpen,
             Mode((startState >> kModeShift) & 3), Mode((startState >> kPendingShift) & 3)};
    // A CSS or JavaScript document sets its own mode on every line, so its first line can start
    // from kFoldStart, whose mode bits say markup.
    if (document == Language::Css)
        w.mode = CssMode;
    else if (document == Language::Js)
        w.mode = JsMode;
    const int startDepth = w.depth;
    const std::size_t n = line.size();
    char quote = 0; // an open quote in a tag or in code; quotes end with their line
    for (std::size_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (w.mode == Markup) {
            if (w.flags & kMarkupComment) {
                if (line.substr(i).starts_with("-->")) {
                    w.flags &= ~kMarkupComment;
                    w.down();
                    i += 2;
                }
                continue;
            }
            if (w.flags & kInTag) {
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // A self-closed tag takes back the level it added, and dropping the pending
                    // mode keeps "<script/>" from turning what follows into JavaScript. Void
                    // elements never set kTagOpened, so "<br/>" changes no depth.
                    if (i > 0 && line[i - 1] == '/' && (w.flags & kTagOpened)) {
                        w.down();
                        w.pending = Markup;
                    }
                    w.flags &= ~(kInTag | kTagOpened);
                    w.mode = w.pending;
                    w.pending = Markup;
                }
                continue;
            }
            if (c != '<')
                continue;
            if (line.substr(i).starts_with("<!--")) {
                w.flags |= kMarkupComment;
                w.up();
                i += 3;
                continue;
            }
            const bool end = i + 1 < n && line[i + 1] == '/';
            std::size_t start = i + (end ? 2 : 1);
            if (start >= n || !isLetter(line[start])) {
                if (!end && start < n && (line[start] == '!' || line[start] == '?'))
                    w.flags |= kInTag; // a declaration: no level
                continue;
            }
            std::size_t stop = start;
            std::string name;
            while (stop < n && isNameChar(line[stop]))
                name += lower(line[stop++]);
            w.flags |= kInTag;
            if (end) {
                w.down();
            } else if (!isVoidElement(name)) {
                w.up();
                w.flags |= kTagOpened;
                if (name == "style")
                    w.pending = CssMode;
                else if (name == "script")
                    w.pending = JsMode;
            }
            // The loop's ++i then lands on the first character after the name, which may already
            // be the ">".
            i = stop - 1;
            continue;
        }
        // CSS and JavaScript.
        if (w.flags & kBlockComment) {
            if (c == '*' && i + 1 < n && line[i + 1] == '/') {
                w.flags &= ~kBlockComment;
                w.down();
                ++i;
            }
            continue;
        }
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (document == Language::Html && c == '<' &&
            (startsNoCase(line, i, w.mode == CssMode ? "</style" : "</script"))) {
            // At i == 0 the decrement below wraps around and the loop's ++i brings it back to 0,
            // so the "<" is still read again, now as markup.
            w.mode = Markup;
            --i; // read it again as an end tag
            continue;
        }
        if (c == '/' && i + 1 < n && line[i + 1] == '*') {
            w.flags |= kBlockComment;
            w.up();
            ++i;
        } else if (w.mode == JsMode && c == '/' && i + 1 < n && line[i + 1] == '/') {
            break;
        } else if (c == '"' || c == '\'' || (w.mode == JsMode && c == '`')) {
            quote = c;
        } else if (c == '{') {
            w.up();
        } else if (c == '}') {
            w.down();
        }
    }
    // Started at depth 2, "} else {" dips to 1 and ends at 2: level 1 and a header. A lone "}"
    // ends at its minimum of 1, so it keeps level 2 and stays inside the block it closes.
    FoldLine out;
    // "} else {" belongs with the block it opens, not the one it closes.
    out.level = w.minDepth < startDepth && w.depth > w.minDepth ? w.minDepth : startDepth;
    out.header = w.depth > out.level;
    if (document != Language::Html)
        w.mode = Markup; // the mode comes from the document
    out.endState = std::uint32_t(w.depth) | w.flags | (std::uint32_t(w.mode) << kModeShift) |
                   (std::uint32_t(w.pending) << kPendingShift);
    return out;
}

} // namespace typing
