#pragma once

// The prepared form of a scheme that the colouring works from. Internal to highlighting/.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HighlightScheme;

// Lower-case ASCII keywords to the first element style that lists them, in an open-addressing
// table; two cheap filters (lengths present, first characters present) reject most words first.
class KeywordTable {
public:
    void add(std::string_view lowered, int element); // the first style added for a word wins
    void build();                                    // after the last add
    int find(const char* lowered, int length) const; // element, or -1
    int maxLength() const { return m_maxLength; }
    bool mayStartWith(unsigned char c) const { return (m_firstChars[c >> 6] >> (c & 63)) & 1; }
    bool hasLength(int n) const { return n < 64 && ((m_lengths >> n) & 1); }

private:
    struct Slot {
        std::uint32_t offset = 0;
        std::uint8_t length = 0;
        std::int8_t element = -1; // -1: empty
    };
    static std::uint32_t hash(const char* s, int n);

    std::vector<std::pair<std::string, int>> m_pending;
    std::vector<Slot> m_slots;
    std::string m_text;
    std::uint32_t m_mask = 0;
    int m_maxLength = 0;
    std::uint64_t m_lengths = 0;
    std::array<std::uint64_t, 2> m_firstChars{};
};

class SchemeRules {
public:
    explicit SchemeRules(const HighlightScheme& scheme);

    enum Flag : std::uint8_t {
        Symbol = 1,
        QuoteChar = 2,
        LineMarker = 4,  // first character of the line-comment marker
        BlockMarker = 8, // first character of the left block marker
        Digit = 16,
        Cut = 32, // where a line is cut into runs when addresses are underlined
        // Characters that can end a run of plain text in the middle of a word.
        Special = Symbol | QuoteChar | LineMarker | BlockMarker,
    };

    // Flags of ASCII characters; every other character has none.
    std::array<std::uint8_t, 128> flags{};
    std::array<std::int8_t, 128> quoteElement{};  // first quote style of a character, or -1
    std::array<std::int8_t, 128> symbolElement{}; // first symbol style of a character, or -1
    std::vector<char16_t> elementQuote;           // per element: its quote character, or 0

    std::u16string lineComment;
    std::u16string blockLeft;
    std::u16string blockRight;
    // A marker longer than one character that holds a cut can never match in a cut line.
    bool lineCommentCut = false;
    bool blockLeftCut = false;
    bool blockRightCut = false;

    KeywordTable keywords;
};
