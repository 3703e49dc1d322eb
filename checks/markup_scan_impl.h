/*
 * Walks the slice one code unit at a time through a state machine whose whole memory is the State,
 * so a construct cut off at the end of one slice goes on in the next. A step may open a run of
 * text by setting runStart or report it through flush; the offsets given to span count from the
 * start of the slice. Names are gathered into the State and looked up when they end, which sets
 * the element or the textValue flag that later steps rely on. Each ">" that ends a tag goes
 * through closeTag, which picks text or raw content as what follows.
 */
#pragma once
// The body of markup_scan::scan, included by markup_scan.h.

namespace markup_scan::detail {

inline bool isSpace(char16_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}
inline bool isAsciiLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline char lower(char16_t c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Stores at most 11 characters, just enough for "placeholder", but goes on counting up to 255. The
// extra count is what lets nameIs tell "placeholders" (12) from "placeholder" (11). A unit outside
// ASCII is stored as '?', so it matches no letter of a known word.
inline void appendName(State& s, char16_t c) {
    if (s.nameLength < sizeof s.name - 1)
        s.name[s.nameLength] = c < 128 ? lower(c) : '?';
    if (s.nameLength < 255)
        ++s.nameLength;
}
// Zeroes the whole array and not just the length, because State's operator== compares all of name
// and leftovers would make equal states look different.
inline void clearName(State& s) {
    s.nameLength = 0;
    std::memset(s.name, 0, sizeof s.name);
}
inline bool nameIs(const State& s, const char* word) {
    const std::size_t length = std::strlen(word);
    return s.nameLength == length && length < sizeof s.name &&
           std::memcmp(s.name, word, length) == 0;
}
inline Element elementOf(const State& s) {
    if (nameIs(s, "script"))
        return Element::Script;
    if (nameIs(s, "style"))
        return Element::Style;
    if (nameIs(s, "pre"))
        return Element::Pre;
    if (nameIs(s, "code"))
        return Element::Code;
    if (nameIs(s, "textarea"))
        return Element::Textarea;
    return Element::Other;
}
inline bool isTextAttribute(const State& s) {
    return nameIs(s, "alt") || nameIs(s, "title") || nameIs(s, "placeholder");
}
// Leaves out the ">", so that what follows the name is read by the tag modes. Any element but
// Script counts as Style; closeTag puts only these two in raw.
inline const char* rawEnd(Element e) {
    return e == Element::Script ? "</script" : "</style";
}

// A tag's ">": what its element starts or ends.
inline void closeTag(State& s) {
    // Text is the default; only a start tag of script or style goes on to Raw. The element must be
    // set before the call, which TagName does when the name ends.
    s.mode = Mode::Text;
    if (!s.closing && (s.element == Element::Script || s.element == Element::Style)) {
        s.mode = Mode::Raw;
        s.raw = s.element;
        s.pending = 0;
    } else if (s.element == Element::Pre || s.element == Element::Code) {
        // The depth stops at 255 and at 0, so a stray end tag can't wrap it round. Both elements
        // share the count: with a code inside a pre, the end of the code leaves depth 1 and the
        // text is still preformatted.
        if (!s.closing && s.preDepth < 255)
            ++s.preDepth;
        else if (s.closing && s.preDepth > 0)
            --s.preDepth;
    }
    s.closing = false;
    s.textValue = false;
    s.element = Element::Other;
    clearName(s);
}

} // namespace markup_scan::detail

template <typename Ch, typename Span>
void markup_scan::scan(const Ch* data, qsizetype size, State& s, Span&& span) {
    using namespace detail;
    qsizetype runStart = -1;
    // Asked for when a run ends, yet right for the whole run: preDepth changes only in closeTag,
    // and the "<" before that has already flushed the text.
    auto textKind = [&s] { return s.preDepth > 0 ? Kind::Preformatted : Kind::Text; };
    auto flush = [&](qsizetype end, Kind kind) {
        if (runStart >= 0 && end > runStart)
            span(runStart, end, kind);
        runStart = -1;
    };
    // The slice may begin in the middle of a run, which then starts at 0. A quoted value with
    // pending 1 is left out: the slice before ended on "<", and the first character here decides
    // whether that opened a PHP block.
    if (s.mode == Mode::Text || (s.mode == Mode::QuotedValue && s.textValue && s.pending == 0) ||
        (s.mode == Mode::BareValue && s.textValue))
        runStart = 0;

    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = static_cast<char16_t>(data[i]);
        switch (s.mode) {
        case Mode::Text:
            if (c == '<') {
                flush(i, textKind());
                s.mode = Mode::TagOpen;
                s.closing = false;
            } else if (runStart < 0) {
                runStart = i;
            }
            break;
        case Mode::TagOpen:
            if (c == '/' && !s.closing) {
                s.closing = true;
            } else if (isAsciiLetter(c)) {
                s.mode = Mode::TagName;
                clearName(s);
                appendName(s, c);
            } else if (c == '!' && !s.closing) {
                s.mode = Mode::Declaration;
                clearName(s);
            } else if (c == '?' && !s.closing) {
                s.mode = Mode::Php;
                s.phpReturn = Mode::Text;
                s.pending = 0;
            } else {
                // A "<" that starts no markup is text.
                s.closing = false;
                s.mode = Mode::Text;
                // In "<<" the second one may open a tag, so stay in TagOpen. In "a < b" the run
                // resumes at the space after the "<", which itself belongs to no run.
                if (c == '<') {
                    s.mode = Mode::TagOpen;
                } else {
                    runStart = i;
                }
            }
            break;
        case Mode::TagName:
            if (isSpace(c) || c == '/') {
                s.element = elementOf(s);
                s.mode = Mode::InTag;
            } else if (c == '>') {
                s.element = elementOf(s);
                closeTag(s);
            } else {
                appendName(s, c);
            }
            break;
        case Mode::InTag:
        case Mode::AfterName:
            if (c == '>') {
                closeTag(s);
            } else if (c == '=' && s.mode == Mode::AfterName) {
                s.mode = Mode::BeforeValue;
            } else if (c == '<') {
                s.pending = 1;
            } else if (c == '?' && s.pending == 1) {
                s.pending = 0;
                // Keeps whether a name has just ended, so an "=" after the PHP block still belongs
                // to the name before it.
                s.phpReturn = s.mode;
                s.mode = Mode::Php;
            } else if (!isSpace(c) && c != '/') {
                s.pending = 0;
                s.mode = Mode::AttrName;
                clearName(s);
                appendName(s, c);
            }
            break;
        case Mode::AttrName:
            if (c == '>') {
                closeTag(s);
            } else if (c == '=') {
                // Decided when the name ends, as the next name wipes this one. It is set to false
                // as well as true, so an alt without a value doesn't turn the value of a following
                // class into text.
                s.textValue = isTextAttribute(s);
                s.mode = Mode::BeforeValue;
            } else if (isSpace(c)) {
                s.textValue = isTextAttribute(s);
                s.mode = Mode::AfterName;
            } else if (c == '/') {
                s.mode = Mode::InTag;
            } else {
                appendName(s, c);
            }
            break;
        case Mode::BeforeValue:
            if (c == '>') {
                closeTag(s);
            } else if (c == '"' || c == '\'') {
                s.mode = Mode::QuotedValue;
                s.quote = static_cast<std::uint8_t>(c);
                s.pending = 0;
                // If the quote is the slice's last character, runStart equals size and flush drops
                // the empty run; the next slice starts it at 0.
                if (s.textValue)
                    runStart = i + 1;
            } else if (!isSpace(c)) {
                s.mode = Mode::BareValue;
                if (s.textValue)
                    runStart = i;
            }
            break;
        case Mode::QuotedValue:
            if (c == s.quote) {
                flush(i, Kind::AttributeText);
                s.mode = Mode::InTag;
                s.quote = 0;
                s.textValue = false;
                s.pending = 0;
            } else if (c == '<') {
                s.pending = 1;
            } else if (c == '?' && s.pending == 1) {
                // The "<" at i - 1 belongs to the PHP block, so the run ends before it. If it was
                // the last character of the slice before, no run is open and nothing is reported.
                flush(i - 1, Kind::AttributeText);
                s.pending = 0;
                s.phpReturn = Mode::QuotedValue;
                s.mode = Mode::Php;
            } else {
                s.pending = 0;
                if (s.textValue && runStart < 0)
                    runStart = i;
            }
            break;
        case Mode::BareValue:
            if (isSpace(c) || c == '>') {
                flush(i, Kind::AttributeText);
                s.textValue = false;
                if (c == '>')
                    closeTag(s);
                else
                    s.mode = Mode::InTag;
            } else if (s.textValue && runStart < 0) {
                runStart = i;
            }
            break;
        case Mode::Comment:
            // pending counts hyphens and stops at 2, so "--->" ends the comment too.
            if (c == '>' && s.pending >= 2) {
                s.mode = Mode::Text;
                s.pending = 0;
            } else if (c == '-') {
                if (s.pending < 2)
                    ++s.pending;
            } else {
                s.pending = 0;
            }
            break;
        case Mode::Declaration:
            if (c == '>') {
                s.mode = Mode::Text;
                clearName(s);
            } else if (s.nameLength < 2) {
                appendName(s, c);
                if (nameIs(s, "--")) {
                    s.mode = Mode::Comment;
                    s.pending = 0;
                    clearName(s);
                }
            }
            break;
        case Mode::Raw: {
            const char* end = rawEnd(s.raw);
            const std::size_t length = std::strlen(end);
            if (s.pending == 1 && c == '?') {
                s.pending = 0;
                s.phpReturn = Mode::Raw;
                s.mode = Mode::Php;
            } else if (s.pending < length && lower(c) == end[s.pending]) {
                if (++s.pending == length) {
                    s.pending = 0;
                    s.mode = Mode::TagName;
                    s.closing = true;
                    clearName(s);
                    // The name was read as part of the end tag, so put it back for TagName, which
                    // goes on from the characters gathered so far. end + 2 skips "</".
                    for (const char* p = end + 2; *p; ++p)
                        appendName(s, static_cast<char16_t>(*p));
                    s.raw = Element::Other;
                }
            } else {
                // A mismatch can itself begin a new match: in "<</script" the second "<" counts as
                // the first matched character.
                s.pending = c == '<' ? 1 : 0;
            }
            break;
        }
        case Mode::Php:
            if (c == '>' && s.pending == 1) {
                s.pending = 0;
                s.mode = s.phpReturn;
                s.phpReturn = Mode::Text;
                if (s.mode == Mode::Text ||
                    (s.textValue && (s.mode == Mode::QuotedValue || s.mode == Mode::BareValue)))
                    runStart = -1; // a new run starts at the next character
            } else {
                s.pending = c == '?' ? 1 : 0;
            }
            break;
        }
    }
    // A run that reaches the end is reported here and the next slice opens another at 0, so text
    // spanning slices comes in pieces. A "<" at the end of a quoted value is held back, as it may
    // open a PHP block.
    if (s.mode == Mode::Text)
        flush(size, textKind());
    else if (s.mode == Mode::QuotedValue || s.mode == Mode::BareValue)
        flush(size - (s.pending == 1 ? 1 : 0), Kind::AttributeText);
}
