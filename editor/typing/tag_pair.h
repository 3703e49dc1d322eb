#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace typing {

// A range of bytes [start, end).
struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The tag the caret is in or just after (from "<" to ">") and its partner: the end tag of a
// start tag, the start tag of an end tag, with nested elements of the same name skipped. None
// for void and self-closed elements, comments, and a partner outside the text.
struct TagPair {
    ByteRange at;
    ByteRange partner;
    friend bool operator==(const TagPair&, const TagPair&) = default;
};
std::optional<TagPair> tagPairAt(std::string_view text, std::size_t caret);

} // namespace typing
