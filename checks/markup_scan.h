#pragma once

#include <QtGlobal>

#include <cstdint>
#include <cstring>

// A small HTML tokenizer that finds the runs of a page's text: what lies outside tags, comments,
// scripts, styles and PHP blocks, plus the values of the attributes a reader sees (alt, title,
// placeholder). It works on any slice of the page given the state at the slice's start, so the
// spelling can scan one line at a time and keep the state at each line's start.
namespace markup_scan {

enum class Mode : std::uint8_t {
    Text,
    TagOpen,     // just after "<"
    TagName,     // in the element's name
    InTag,       // between attributes
    AttrName,    // in an attribute's name
    AfterName,   // after an attribute's name, before "=" or the next name
    BeforeValue, // after "="
    QuotedValue,
    BareValue,
    Comment,     // <!-- ... -->
    Declaration, // <!DOCTYPE ...>, <![CDATA[ ... ]]> and the like
    Raw,         // the content of <script> or <style>
    Php,         // <? ... ?>
};

enum class Element : std::uint8_t { Other, Script, Style, Pre, Code, Textarea };

struct State {
    Mode mode = Mode::Text;
    Mode phpReturn = Mode::Text;      // where a PHP block returns to
    Element element = Element::Other; // the tag being read
    Element raw = Element::Other;     // whose end tag ends Raw
    std::uint8_t quote = 0;
    bool closing = false;      // the tag being read is an end tag
    bool textValue = false;    // the attribute being read is one whose value is text
    std::uint8_t preDepth = 0; // open <pre>/<code> elements (saturating)
    std::uint8_t pending = 0;  // progress through "-->", "?>", "</script" or "<?"
    std::uint8_t nameLength = 0;
    char name[12] = {}; // the start of the name being read, lower case
    bool operator==(const State& other) const {
        return mode == other.mode && phpReturn == other.phpReturn && element == other.element &&
               raw == other.raw && quote == other.quote && closing == other.closing &&
               textValue == other.textValue && preDepth == other.preDepth &&
               pending == other.pending && nameLength == other.nameLength &&
               std::memcmp(name, other.name, sizeof name) == 0;
    }
};

enum class Kind : std::uint8_t {
    Text,          // ordinary text
    Preformatted,  // text inside <pre> or <code>
    AttributeText, // the value of alt, title or placeholder
};

// Calls span(begin, end, kind) for each run of text in data[0, size), in order, and leaves the
// state at the end. Ch is char (UTF-8 bytes) or char16_t (UTF-16); markup is all ASCII.
template <typename Ch, typename Span>
void scan(const Ch* data, qsizetype size, State& state, Span&& span);

} // namespace markup_scan

#include "checks/markup_scan_impl.h"
