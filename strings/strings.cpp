#include "Strings.h"

#include "strings/cp1251_table.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- Windows-1251 -------------------------------------------------------------------------

// The byte each UTF-16 unit becomes in Windows-1251. Units the code page cannot hold become '?',
// the default character of the Windows conversion (no best-fit mapping).
constexpr std::array<unsigned char, 0x10000> makeFromUnicode() {
    std::array<unsigned char, 0x10000> table{};
    for (auto& byte : table)
        byte = '?';
    for (int b = 0; b < 256; ++b)
        table[cp1251::kToUnicode[b]] = static_cast<unsigned char>(b);
    return table;
}
constexpr auto kFromUnicode = makeFromUnicode();

constexpr bool roundTrips() {
    for (int b = 0; b < 256; ++b) {
        if (kFromUnicode[cp1251::kToUnicode[b]] != b)
            return false;
    }
    return true;
}
static_assert(roundTrips(), "every Windows-1251 byte must map to a unit of its own");

// Lower-casing of the code page's letters: Latin A-Z, Cyrillic А-Я, Ё and the other capitals
// U+0400-U+040F, and Ґ. No other character of the code page has a lower-case form.
constexpr char16_t lowerUnit(char16_t u) {
    if (u >= u'A' && u <= u'Z')
        return u + 0x20;
    if (u >= 0x0410 && u <= 0x042F)
        return u + 0x20;
    if (u >= 0x0400 && u <= 0x040F)
        return u + 0x50;
    if (u == 0x0490)
        return 0x0491;
    return u;
}

constexpr std::array<unsigned char, 256> makeLower() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = kFromUnicode[lowerUnit(cp1251::kToUnicode[b])];
    return table;
}
constexpr auto kLower = makeLower();
static_assert(kLower[0xC0] == 0xE0 && kLower[0xA8] == 0xB8 && kLower[0x80] == 0x90 &&
              kLower['Q'] == 'q' && kLower['?'] == '?');

constexpr bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The Windows conversion turns a surrogate pair, one character, into a single '?'.
std::string toCp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
        out += static_cast<char>(kFromUnicode[text[i]]);
    }
    return out;
}

std::u16string fromCp1251(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out += cp1251::kToUnicode[static_cast<unsigned char>(c)];
    return out;
}

std::string lowerCp1251(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
    return out;
}

// ---- Wide and short strings ---------------------------------------------------------------

constexpr std::size_t kHeader = sizeof(std::uint32_t);
// Keeps the block size of the longest wide string from overflowing.
static_assert(sizeof(std::size_t) > sizeof(std::uint32_t));

std::u16string_view view(TwConstWide text) {
    return text ? std::u16string_view(text, twWideLength(text)) : std::u16string_view();
}

std::string_view view(const TwShortString* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text->text), text->length)
                : std::string_view();
}

TwWide makeWide(std::u16string_view text) {
    if (text.size() > UINT32_MAX)
        return nullptr;
    return twWideAlloc(text.data(), static_cast<std::uint32_t>(text.size()));
}

// ---- cenz ---------------------------------------------------------------------------------

constexpr std::size_t kRecordSize = 387;

// The whole file, or nothing when it cannot be opened or read to the end. Only a regular file:
// a FIFO or a device would block or never end (O_NONBLOCK keeps the open from waiting).
bool readFile(const std::string& path, std::string& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            contents.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

// Paths on Linux are UTF-8; the caller's path is Windows-1251.
bool toFileSystemPath(std::string_view path, std::string& out) {
    for (char c : path) {
        const char16_t u = cp1251::kToUnicode[static_cast<unsigned char>(c)];
        if (u == 0)
            return false; // a path cut at the 0 would name another file
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return true;
}

// The records of the word-list file; a trailing partial record is never counted.
struct WordList {
    std::string contents;
    std::size_t count() const { return contents.size() / kRecordSize; }
    std::string_view word(std::size_t i) const {
        const char* record = contents.data() + i * kRecordSize;
        return {record + 1, static_cast<unsigned char>(record[0])};
    }
};

// Whether the B units of text at p, taken to the code page, equal the lower-cased word. A
// surrogate pair inside the window becomes one byte, so the window would be too short.
bool matchesAt(std::u16string_view text, std::size_t p, std::string_view lowerWord) {
    const std::size_t b = lowerWord.size();
    if (p + b > text.size())
        return false;
    for (std::size_t k = 0; k < b; ++k) {
        const char16_t u = text[p + k];
        if (isHighSurrogate(u) && k + 1 < b && isLowSurrogate(text[p + k + 1]))
            return false;
        if (kLower[kFromUnicode[u]] != static_cast<unsigned char>(lowerWord[k]))
            return false;
    }
    return true;
}

void maskWord(std::u16string& text, std::size_t n, std::string_view lowerWord) {
    const std::size_t b = lowerWord.size();
    if (b < 3)
        return; // a match keeps its first and last letter, so nothing would change
    for (std::size_t p = 0; p < n; ++p) {
        if (matchesAt(text, p, lowerWord)) {
            for (std::size_t k = 1; k + 1 < b; ++k)
                text[p + k] = u'.';
        }
    }
}

// Replaces matches as a scan that restarts at the first position after each replacement would
// (a replacement may complete a match with the text before it), but in one pass: the text is
// rebuilt left to right and only a window that ends at the newest character can be a new match,
// so the work is linear in the length of the result. A window may start only before n, the
// length the text had before this word. When the replacement holds the word itself the scan goes
// on after the inserted text instead, or it would never end.
void replaceWord(std::u16string& text, std::size_t n, std::string_view lowerWord,
                 std::u16string_view replacement, bool replacementHasWord) {
    const std::size_t b = lowerWord.size();
    std::u16string out;
    out.reserve(text.size());
    std::size_t minStart = 0;
    struct Pending {
        std::u16string_view units;
        std::size_t at;
    };
    std::vector<Pending> pending{{text, 0}};
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.at == top.units.size()) {
            pending.pop_back();
            continue;
        }
        out += top.units[top.at++];
        if (out.size() < b)
            continue;
        const std::size_t start = out.size() - b;
        if (start < minStart || start >= n || !matchesAt(out, start, lowerWord))
            continue;
        out.resize(start);
        if (replacementHasWord) {
            out += replacement;
            minStart = out.size();
        } else {
            pending.push_back({replacement, 0});
        }
    }
    text = std::move(out);
}

} // namespace

// ---- Exports ------------------------------------------------------------------------------

extern "C" {

TW_STRINGS_EXPORT TwWide twWideAlloc(const char16_t* units, std::uint32_t length) {
    void* block = std::malloc(kHeader + (static_cast<std::size_t>(length) + 1) * sizeof(char16_t));
    if (!block)
        return nullptr;
    std::memcpy(block, &length, kHeader);
    auto* text = reinterpret_cast<char16_t*>(static_cast<char*>(block) + kHeader);
    if (units)
        std::memcpy(text, units, length * sizeof(char16_t));
    else
        std::memset(text, 0, length * sizeof(char16_t));
    text[length] = 0;
    return text;
}

TW_STRINGS_EXPORT void twWideFree(TwWide text) {
    if (text)
        std::free(reinterpret_cast<char*>(text) - kHeader);
}

TW_STRINGS_EXPORT std::uint32_t twWideLength(TwConstWide text) {
    if (!text)
        return 0;
    std::uint32_t length;
    std::memcpy(&length, reinterpret_cast<const char*>(text) - kHeader, kHeader);
    return length;
}

TW_STRINGS_EXPORT TwWide RemSpace(TwConstWide text) {
    try {
        const std::u16string_view in = view(text);
        std::u16string out;
        out.reserve(in.size());
        // One pass: a space is dropped when the kept text already ends with one, which leaves
        // one space of every run, as deleting the first of each pair until none is left does.
        // Only U+0020 becomes a space in the code page, so the units are compared directly.
        for (char16_t u : in) {
            if (u == u' ' && !out.empty() && out.back() == u' ')
                continue;
            out += u;
        }
        return makeWide(out);
    } catch (...) {
        return nullptr;
    }
}

TW_STRINGS_EXPORT TwWide GetHostList(TwConstWide list) {
    try {
        const std::u16string_view in = view(list);
        std::string comma;
        std::size_t items = 0;
        std::size_t start = 0;
        // Only text followed by ';' is an item; what follows the last ';' is dropped.
        for (std::size_t end = in.find(u';'); end != in.npos; end = in.find(u';', start)) {
            const std::string item = toCp1251(in.substr(start, end - start));
            start = end + 1;
            if (items++ > 0)
                comma += ',';
            bool quote = false;
            for (char c : item) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte <= 32 || c == '"' || c == ',')
                    quote = true;
            }
            if (!quote) {
                comma += item;
                continue;
            }
            comma += '"';
            for (char c : item) {
                if (c == '"')
                    comma += '"';
                comma += c;
            }
            comma += '"';
        }
        if (items == 1 && comma.empty())
            comma = "\"\"";
        return makeWide(fromCp1251(comma));
    } catch (...) {
        return nullptr;
    }
}

TW_STRINGS_EXPORT TwWide cenz(TwConstWide text, const TwShortString* replacement,
                              const TwShortString* path, bool mask) {
    try {
        std::u16string result(view(text));
        if (result.empty())
            return makeWide(result);

        std::string fileSystemPath;
        WordList list;
        if (!toFileSystemPath(view(path), fileSystemPath) ||
            !readFile(fileSystemPath, list.contents))
            return makeWide(result);

        const std::size_t n = result.size();
        const std::string_view replacementBytes = view(replacement);
        const std::u16string replacementText = fromCp1251(replacementBytes);
        const std::string lowerReplacement = lowerCp1251(replacementBytes);
        for (std::size_t i = 0; i < list.count(); ++i) {
            const std::string_view word = list.word(i);
            if (word.empty())
                continue;
            const std::string lowerWord = lowerCp1251(word);
            if (mask)
                maskWord(result, n, lowerWord);
            else
                replaceWord(result, n, lowerWord, replacementText,
                            lowerReplacement.find(lowerWord) != std::string::npos);
        }
        return makeWide(result);
    } catch (...) {
        return nullptr;
    }
}

} // extern "C"
