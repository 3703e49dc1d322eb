#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <vector>

class HighlightScheme;

// Style numbers of the colouring; the lexer uses them as its Scintilla style numbers.
namespace HighlightStyle {
enum : int {
    Plain = 0, // text no rule colours: the editor's own colour
    Comment = 1,
    Number = 2,
    Url = 3,
    FirstElement = 4, // element style i of the scheme is FirstElement + i
    MaxElements = 8,
    Count = FirstElement + MaxElements,
};
constexpr int element(int i) {
    return FirstElement + i;
}
} // namespace HighlightStyle

// What a line leaves open for the next one: nothing, a block comment, or a quoted text of one
// quote element style.
struct LineState {
    enum Kind : std::uint8_t { Normal, BlockComment, Quote };

    Kind kind = Normal;
    std::uint8_t quoteElement = 0; // index of the open quote's element style (kind Quote)

    static constexpr LineState normal() { return {}; }
    static constexpr LineState blockComment() { return {BlockComment, 0}; }
    static constexpr LineState quote(int element) {
        return {Quote, static_cast<std::uint8_t>(element)};
    }

    // One byte per line for storage: 0 normal, 1 block comment, 2 + element for a quote.
    std::uint8_t pack() const {
        return kind == Quote ? std::uint8_t(2 + quoteElement) : std::uint8_t(kind);
    }
    static LineState unpack(std::uint8_t v) { return v < 2 ? LineState{Kind(v), 0} : quote(v - 2); }

    friend bool operator==(LineState, LineState) = default;
};

struct StyleRun {
    int start;
    int length;
    int style; // HighlightStyle

    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

// Colours one line (without its line break) by the scheme's rules, starting in `state`. `runs`
// is cleared and filled with runs (in UTF-16 units) that cover the line from its first to its
// last character, in order, without gaps (text no rule colours is a Plain run), adjacent runs
// never of the same style. Returns the state at the line's
// end. A state the scheme cannot reach (a quote of a non-quote element, a block comment in a
// scheme without one) counts as Normal. No allocation once `runs` has grown to the line's needs.
LineState colourLine(const HighlightScheme& scheme, QStringView line, LineState state,
                     bool underlineLinks, std::vector<StyleRun>& runs);

// The same over 8-bit text (UTF-8 or a single-byte code page); runs count bytes. Every rule's
// characters are ASCII, so bytes from 0x80 up are ordinary characters and runs never split a
// UTF-8 sequence.
LineState colourLine(const HighlightScheme& scheme, QByteArrayView line, LineState state,
                     bool underlineLinks, std::vector<StyleRun>& runs);

// A point of a line between two steps of the rules, with all the rules carry there: colouring
// can start again from it (colourLineFrom) and gives what colouring the whole line gives.
struct ResumePoint {
    int offset = 0; // in the line
    LineState state;
    bool lineComment = false; // the rest of the line is a line comment
    bool wordStart = true;    // the next character may start a word

    friend bool operator==(const ResumePoint&, const ResumePoint&) = default;
};

// What colourLineFrom notes and watches on its way along a line.
struct ResumeWatch {
    int spacing = 1 << 12;           // a point noted about every this many units
    std::vector<ResumePoint> points; // out: the points noted, ascending
    // In: points of an earlier colouring of the same line, ascending, each after every change
    // made to the line since (offsets as the line is now): where colouring reaches one of them
    // in the same state, the rest of the line colours as it did then, and colouring stops.
    const ResumePoint* earlier = nullptr;
    const ResumePoint* earlierEnd = nullptr;
    int stoppedAt = -1; // out: where colouring stopped that way, or -1
};

// colourLine (8-bit text) from a resume point of the line (from.offset 0 with the line's start
// state: the whole line), noting resume points: runs cover [from.offset, the end or where it
// stopped). Returns the state at the line's end (meaningless when it stopped early).
LineState colourLineFrom(const HighlightScheme& scheme, QByteArrayView line,
                         const ResumePoint& from, bool underlineLinks, std::vector<StyleRun>& runs,
                         ResumeWatch& watch);

// The style given to a line's break: it shows what the line leaves open, so that Scintilla's
// check of the style at a line's end notices a change that reaches the following lines.
int lineBreakStyle(LineState end);

// Whether the scheme can be in `state` (fuzzing and stored states).
bool isReachableState(const HighlightScheme& scheme, LineState state);
