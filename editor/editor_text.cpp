// The editor's text rules as plain functions: the editor's form of a text, the difference
// between a whole text and the document (so that a whole-text write touches only what
// changed), and the document read back as UTF-16. These run over tens of megabytes per call:
// the common characters (ASCII and Russian letters) take SIMD and inline paths, only the rest
// goes through tokens, and large texts are split between a few worker threads.

#include "editor/editor_text.h"

#include "core/cp1251.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define TW_BLOCKS 1
#include <tmmintrin.h>
#endif

namespace editor_text {
namespace {

// The characters a document may hold as themselves, as a bit set over the Basic Multilingual
// Plane: Windows-1251's, or (for a UTF-8 document) every character, the other planes included.
class Representable {
public:
    explicit Representable(bool any) : m_any(any) {
        for (int c = 0; c < 0x10000; ++c) {
            if (!QChar::isSurrogate(char16_t(c)) &&
                (any || cp1251::isRepresentable(QChar(char16_t(c)))))
                m_bits[size_t(c) >> 6] |= std::uint64_t(1) << (c & 63);
        }
    }
    bool any() const { return m_any; } // characters beyond the BMP stay themselves too
    bool has(char16_t c) const {
        // The Russian alphabet without Ё/ё, the common case, needs no look-up.
        return char16_t(c - 0x410) < 0x40 || ((m_bits[c >> 6] >> (c & 63)) & 1);
    }

private:
    std::array<std::uint64_t, 1024> m_bits{};
    bool m_any;
};

// The rule of the running public call; the worker threads of that call read it while the caller
// waits for them, and only the UI thread makes such calls.
const Representable* g_rule = nullptr;

const Representable& rule(Characters characters) {
    static const Representable cp1251Set(false);
    static const Representable anySet(true);
    return characters == Characters::Any ? anySet : cp1251Set;
}

const Representable& representable() {
    return g_rule ? *g_rule : rule(Characters::Windows1251);
}

class RuleScope {
public:
    explicit RuleScope(Characters characters) : m_saved(g_rule) { g_rule = &rule(characters); }
    ~RuleScope() { g_rule = m_saved; }
    RuleScope(const RuleScope&) = delete;
    RuleScope& operator=(const RuleScope&) = delete;

private:
    const Representable* m_saved;
};

// Writes a representable character at or above U+0080 as UTF-8; returns the byte count.
inline int putUtf8(char* d, char16_t c) {
    if (c < 0x800) {
        d[0] = char(0xC0 | (c >> 6));
        d[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    d[0] = char(0xE0 | (c >> 12));
    d[1] = char(0x80 | ((c >> 6) & 0x3F));
    d[2] = char(0x80 | (c & 0x3F));
    return 3;
}

// One input character (a CR LF pair and a surrogate pair count as one) in the editor's form.
struct Token {
    char bytes[16];
    int size = 0; // UTF-8 bytes
    int used = 1; // UTF-16 units consumed
};

void setBytes(Token& t, const char* bytes, int size) {
    std::memcpy(t.bytes, bytes, size_t(size));
    t.size = size;
}

void setReference(Token& t, char32_t codePoint) {
    t.size = std::snprintf(t.bytes, sizeof t.bytes, "&#%u;", unsigned(codePoint));
}

// A character beyond the BMP: itself (four UTF-8 bytes) where any character may stay, else a
// reference.
void setSupplementary(Token& t, char32_t codePoint) {
    if (!representable().any()) {
        setReference(t, codePoint);
        return;
    }
    t.bytes[0] = char(0xF0 | (codePoint >> 18));
    t.bytes[1] = char(0x80 | ((codePoint >> 12) & 0x3F));
    t.bytes[2] = char(0x80 | ((codePoint >> 6) & 0x3F));
    t.bytes[3] = char(0x80 | (codePoint & 0x3F));
    t.size = 4;
}

// A single UTF-16 unit that is not part of a CR LF or a surrogate pair.
void singleUnit(Token& t, char16_t c) {
    if (c < 0x80) {
        if (c == u'\t') {
            setBytes(t, "    ", 4);
        } else if (c == u'\r' || c == u'\n') {
            setBytes(t, "\r\n", 2);
        } else {
            t.bytes[0] = char(c);
            t.size = 1;
        }
    } else if (representable().has(c)) {
        t.size = putUtf8(t.bytes, c);
    } else {
        setReference(t, c); // lone surrogates too
    }
}

// The token starting at s[i]; the input ends at n.
void forwardToken(const char16_t* s, qsizetype n, qsizetype i, Token& t) {
    const char16_t c = s[i];
    t.used = 1;
    if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
        setBytes(t, "\r\n", 2);
        t.used = 2;
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
        setSupplementary(t, QChar::surrogateToUcs4(c, s[i + 1]));
        t.used = 2;
    } else {
        singleUnit(t, c);
    }
}

// The token ending just before s[end]; the input starts at begin.
void backwardToken(const char16_t* s, qsizetype begin, qsizetype end, Token& t) {
    const char16_t c = s[end - 1];
    t.used = 1;
    if (c == u'\n' && end - 2 >= begin && s[end - 2] == u'\r') {
        setBytes(t, "\r\n", 2);
        t.used = 2;
    } else if (QChar::isLowSurrogate(c) && end - 2 >= begin && QChar::isHighSurrogate(s[end - 2])) {
        setSupplementary(t, QChar::surrogateToUcs4(s[end - 2], c));
        t.used = 2;
    } else {
        singleUnit(t, c);
    }
}

bool documentHas(const DocumentBytes& doc, qsizetype at, const Token& t) {
    for (int k = 0; k < t.size; ++k) {
        if (doc.at(at + k) != t.bytes[k])
            return false;
    }
    return true;
}

#ifdef __SSE2__
// Of 16 units and 16 bytes, a mask of the positions where the unit is ASCII other than TAB and
// equals the byte.
inline unsigned asciiEqualMask(const char16_t* s, const char* d) {
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i ascii = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, high), zero),
                                          _mm_cmpeq_epi16(_mm_and_si128(b, high), zero));
    const __m128i packed = _mm_packus_epi16(a, b); // exact wherever ascii holds
    const __m128i good = _mm_andnot_si128(_mm_cmpeq_epi8(packed, _mm_set1_epi8(9)),
                                          _mm_and_si128(ascii, _mm_cmpeq_epi8(packed, bytes)));
    return unsigned(_mm_movemask_epi8(good));
}
#endif

#ifdef TW_BLOCKS
// Eight units of ASCII and Russian letters as their UTF-8, with SSSE3 (present on every x86-64
// processor of the last fifteen years, looked for at run time): each unit gives a lead and a
// trail byte, and a shuffle keeps the trail bytes of the letters only.
struct BlockTables {
    alignas(16) std::uint8_t left[256][16];  // the bytes packed to the start
    alignas(16) std::uint8_t right[256][16]; // the bytes packed to the end
    std::uint8_t length[256];
    BlockTables() {
        for (int mask = 0; mask < 256; ++mask) {
            std::uint8_t order[16];
            int count = 0;
            for (int lane = 0; lane < 8; ++lane) {
                order[count++] = std::uint8_t(2 * lane);
                if (mask & (1 << lane))
                    order[count++] = std::uint8_t(2 * lane + 1);
            }
            length[mask] = std::uint8_t(count);
            for (int b = 0; b < 16; ++b) {
                left[mask][b] = b < count ? order[b] : 0x80;
                right[mask][b] = b >= 16 - count ? order[b - (16 - count)] : 0x80;
            }
        }
    }
};

const BlockTables g_blockTables;

inline const BlockTables& blockTables() {
    return g_blockTables;
}

bool haveBlocks() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

// The UTF-8 of s[0, 8) when every unit is ASCII other than TAB or a Russian letter (А..я, Ё,
// ё); its length in bytes, or 0 for any other unit. The bytes go to the start of `out`
// (toEnd: to its end).
__attribute__((target("ssse3"))) inline int blockBytes(const char16_t* s, bool toEnd,
                                                       __m128i& out) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ascii =
        _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(9)),
                         _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), zero));
    const __m128i letter =
        _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(_mm_sub_epi16(v, _mm_set1_epi16(0x410)),
                                                   _mm_set1_epi16(short(0xFFC0))),
                                     zero),
                     _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(0x401)),
                                  _mm_cmpeq_epi16(v, _mm_set1_epi16(0x451))));
    if (_mm_movemask_epi8(_mm_or_si128(ascii, letter)) != 0xFFFF)
        return 0;
    const __m128i lead = _mm_or_si128(
        _mm_and_si128(ascii, v),
        _mm_andnot_si128(ascii, _mm_or_si128(_mm_srli_epi16(v, 6), _mm_set1_epi16(0xC0))));
    const __m128i trail =
        _mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i pairs = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
    const int mask = _mm_movemask_epi8(_mm_packs_epi16(letter, zero)) & 0xFF;
    const BlockTables& t = blockTables();
    const __m128i order =
        _mm_load_si128(reinterpret_cast<const __m128i*>(toEnd ? t.right[mask] : t.left[mask]));
    out = _mm_shuffle_epi8(pairs, order);
    return t.length[mask];
}

// Bytes the block s[0, 8) takes when it matches the bytes at d onwards (16 readable), else 0.
__attribute__((target("ssse3"))) inline int blockForward(const char16_t* s, const char* d) {
    __m128i bytes;
    const int length = blockBytes(s, false, bytes);
    if (length == 0)
        return 0;
    const unsigned same = unsigned(_mm_movemask_epi8(
        _mm_cmpeq_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)))));
    const unsigned need = length == 16 ? 0xFFFFu : (1u << length) - 1;
    return (same & need) == need ? length : 0;
}

// The same for the block s[-8, 0) against the bytes before d (16 readable).
__attribute__((target("ssse3"))) inline int blockBackward(const char16_t* s, const char* d) {
    __m128i bytes;
    const int length = blockBytes(s - 8, true, bytes);
    if (length == 0)
        return 0;
    const unsigned same = unsigned(_mm_movemask_epi8(
        _mm_cmpeq_epi8(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d - 16)))));
    const unsigned need = 0xFFFFu & ~((1u << (16 - length)) - 1);
    return (same & need) == need ? length : 0;
}
#endif

// A representable character at or above U+0080 against the UTF-8 bytes at d (room checked).
inline bool sameLetter(char16_t c, const char* d, int& size) {
    if (c < 0x800) {
        // Two bytes, compared as one 16-bit value (little-endian layout).
        const std::uint16_t expected =
            std::uint16_t((0xC0 | (c >> 6)) | ((0x80 | (c & 0x3F)) << 8));
        std::uint16_t actual;
        std::memcpy(&actual, d, 2);
        size = 2;
        return actual == expected;
    }
    char u[3];
    size = putUtf8(u, c);
    return d[0] == u[0] && d[1] == u[1] && d[2] == u[2];
}

// Matches units against document bytes as far as that goes without tokens: ASCII other than
// TAB one to one, representable characters by their UTF-8. seg holds the document bytes
// [segStart, m) (one side of the gap); i and j (a document position) advance. Short ASCII
// runs (spaces between words) go byte by byte; long ones sixteen at a time.
void matchForward(const char16_t* s, qsizetype n, const char* seg, qsizetype segStart, qsizetype m,
                  qsizetype& i, qsizetype& j) {
    const Representable& rep = representable();
    qsizetype k = j - segStart;
    const qsizetype end = m - segStart;
#ifdef TW_BLOCKS
    if (haveBlocks()) {
        // Eight units at a time; a block that does not go through is matched unit by unit.
        while (i < n && k < end) {
            if (s[i] < 0x80 && n - i >= 16 && end - k >= 16) {
                const unsigned mask = asciiEqualMask(s + i, seg + k);
                const int same = mask == 0xFFFF ? 16 : __builtin_ctz(~mask);
                i += same;
                k += same;
                if (same == 16)
                    continue;
                if (s[i] < 0x80)
                    break; // a real mismatch, not a letter to match by its UTF-8
            }
            if (n - i >= 8 && end - k >= 16) {
                const int bytes = blockForward(s + i, seg + k);
                if (bytes > 0) {
                    i += 8;
                    k += bytes;
                    continue;
                }
            }
            const char16_t c = s[i];
            if (c < 0x80) {
                if (c == u'\t' || c != char16_t(uchar(seg[k])))
                    break;
                ++i;
                ++k;
                continue;
            }
            int size = 0;
            if (!rep.has(c) || k + (c < 0x800 ? 2 : 3) > end || !sameLetter(c, seg + k, size))
                break;
            ++i;
            k += size;
        }
        j = k + segStart;
        return;
    }
#endif
    while (i < n && k < end) {
        if (s[i] < 0x80) {
            int run = 0;
            for (; run < 8 && i < n && k < end; ++run) {
                const char16_t c = s[i];
                if (c >= 0x80)
                    break;
                if (c == u'\t' || c != char16_t(uchar(seg[k])))
                    goto done;
                ++i;
                ++k;
            }
#ifdef __SSE2__
            if (run == 8) {
                while (n - i >= 16 && end - k >= 16) {
                    const unsigned mask = asciiEqualMask(s + i, seg + k);
                    const int same = mask == 0xFFFF ? 16 : __builtin_ctz(~mask);
                    i += same;
                    k += same;
                    if (same < 16) {
                        if (s[i] < 0x80)
                            goto done; // a real mismatch, not a letter to match by its UTF-8
                        break;
                    }
                }
            }
#endif
            continue;
        }
        const qsizetype before = i;
        while (i < n) {
            const char16_t c = s[i];
            if (c < 0x80)
                break;
            int size = 0;
            if (!rep.has(c) || k + (c < 0x800 ? 2 : 3) > end || !sameLetter(c, seg + k, size))
                goto done;
            ++i;
            k += size;
        }
        if (i == before)
            break;
    }
done:
    j = k + segStart;
}

// The same from the ends: i and j are (exclusive) ends moving down to iLow and jLow; seg holds
// the document bytes from segStart (at most jLow) on.
void matchBackward(const char16_t* s, qsizetype iLow, const char* seg, qsizetype segStart,
                   qsizetype jLow, qsizetype& i, qsizetype& j) {
    const Representable& rep = representable();
    qsizetype k = j - segStart;
    const qsizetype low = jLow - segStart;
#ifdef TW_BLOCKS
    if (haveBlocks()) {
        while (i > iLow && k > low) {
            if (s[i - 1] < 0x80 && i - iLow >= 16 && k - low >= 16) {
                const unsigned bad = ~asciiEqualMask(s + i - 16, seg + k - 16) & 0xFFFFu;
                const int same = bad == 0 ? 16 : 15 - (31 - __builtin_clz(bad));
                i -= same;
                k -= same;
                if (same == 16)
                    continue;
                if (s[i - 1] < 0x80)
                    break;
            }
            if (i - iLow >= 8 && k - low >= 16) {
                const int bytes = blockBackward(s + i, seg + k);
                if (bytes > 0) {
                    i -= 8;
                    k -= bytes;
                    continue;
                }
            }
            const char16_t c = s[i - 1];
            if (c < 0x80) {
                if (c == u'\t' || c != char16_t(uchar(seg[k - 1])))
                    break;
                --i;
                --k;
                continue;
            }
            const int need = c < 0x800 ? 2 : 3;
            int size = 0;
            if (!rep.has(c) || k - need < low || !sameLetter(c, seg + k - need, size))
                break;
            --i;
            k -= size;
        }
        j = k + segStart;
        return;
    }
#endif
    while (i > iLow && k > low) {
        if (s[i - 1] < 0x80) {
            int run = 0;
            for (; run < 8 && i > iLow && k > low; ++run) {
                const char16_t c = s[i - 1];
                if (c >= 0x80)
                    break;
                if (c == u'\t' || c != char16_t(uchar(seg[k - 1])))
                    goto done;
                --i;
                --k;
            }
#ifdef __SSE2__
            if (run == 8) {
                while (i - iLow >= 16 && k - low >= 16) {
                    const unsigned bad = ~asciiEqualMask(s + i - 16, seg + k - 16) & 0xFFFFu;
                    const int same = bad == 0 ? 16 : 15 - (31 - __builtin_clz(bad));
                    i -= same;
                    k -= same;
                    if (same < 16) {
                        if (s[i - 1] < 0x80)
                            goto done;
                        break;
                    }
                }
            }
#endif
            continue;
        }
        const qsizetype before = i;
        while (i > iLow) {
            const char16_t c = s[i - 1];
            if (c < 0x80)
                break;
            const int need = c < 0x800 ? 2 : 3;
            int size = 0;
            if (!rep.has(c) || k - need < low || !sameLetter(c, seg + k - need, size))
                goto done;
            --i;
            k -= size;
        }
        if (i == before)
            break;
    }
done:
    j = k + segStart;
}

// Length of the UTF-8 sequence led by b, 0 for a byte that cannot lead one.
int sequenceLength(uchar b) {
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

QByteArray editorForm(QStringView text, Characters characters) {
    const RuleScope scope(characters);
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const Representable& rep = representable();
    QByteArray out;
    qsizetype size = 0;
    qsizetype i = 0;
    // In blocks, each with room for its worst case: eight bytes a unit ("&#55296;"), and a pair
    // that ends past the block.
    constexpr qsizetype kBlock = 4096;
    while (i < n) {
        const qsizetype blockEnd = std::min(n, i + kBlock);
        out.resize(size + (blockEnd - i) * 8 + 16);
        char* d = out.data();
        while (i < blockEnd) {
            const char16_t c = s[i];
#ifdef __SSE2__
            // Sixteen plain ASCII units at once, narrowed to bytes.
            if (c < 0x80 && blockEnd - i >= 16) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
                const __m128i bytes = _mm_packus_epi16(a, b);
                const __m128i high = _mm_set1_epi16(short(0xFF80));
                const __m128i nonAscii =
                    _mm_or_si128(_mm_and_si128(a, high), _mm_and_si128(b, high));
                const __m128i special =
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(nonAscii, _mm_setzero_si128())) == 0xFFFF &&
                    _mm_movemask_epi8(special) == 0) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + size), bytes);
                    size += 16;
                    i += 16;
                    continue;
                }
            }
#endif
            if (c < 0x80 && c != u'\t' && c != u'\r' && c != u'\n') {
                d[size++] = char(c);
                ++i;
            } else if (c >= 0x80 && rep.has(c)) {
                size += putUtf8(d + size, c);
                ++i;
            } else {
                Token t;
                forwardToken(s, n, i, t);
                std::memcpy(d + size, t.bytes, size_t(t.size));
                size += t.size;
                i += t.used;
            }
        }
    }
    out.resize(size);
    return out;
}

qsizetype continuationBytes(const char* utf8, qsizetype size) {
    qsizetype count = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Continuation bytes 0x80..0xBF are, as signed bytes, those below -64. Per-lane counters
    // (at most 255 rounds) are summed with SAD.
    const __m128i limit = _mm_set1_epi8(-64);
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        __m128i lanes = zero;
        const qsizetype rounds = std::min<qsizetype>(255, (size - i) / 16);
        for (qsizetype r = 0; r < rounds; ++r, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8 + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmplt_epi8(v, limit));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < size; ++i)
        count += (uchar(utf8[i]) & 0xC0) == 0x80;
    return count;
}

qsizetype characterCount(const DocumentBytes& doc, qsizetype from, qsizetype to) {
    const qsizetype firstEnd = std::min(to, doc.firstSize);
    qsizetype count = 0;
    if (from < firstEnd)
        count += (firstEnd - from) - continuationBytes(doc.first + from, firstEnd - from);
    const qsizetype secondFrom = std::max(from, doc.firstSize);
    if (secondFrom < to)
        count += (to - secondFrom) -
                 continuationBytes(doc.second + (secondFrom - doc.firstSize), to - secondFrom);
    return count;
}

qsizetype positionAfterCharacters(const DocumentBytes& doc, qsizetype from, qsizetype count) {
    const qsizetype size = doc.size();
    qsizetype p = from;
    // Whole blocks first while they cannot overshoot, then byte by byte.
    constexpr qsizetype kBlock = 4096;
    while (count > kBlock && p + kBlock <= size) {
        const qsizetype end = p + kBlock;
        const qsizetype n = characterCount(doc, p, end);
        if (n > count)
            break;
        count -= n;
        p = end;
    }
    while (p < size) {
        if ((uchar(doc.at(p)) & 0xC0) != 0x80) {
            if (count == 0)
                return p;
            --count;
        }
        ++p;
    }
    return size;
}

bool isEditorForm(const char* utf8, qsizetype size, Characters characters) {
    const RuleScope scope(characters);
    const auto* p = reinterpret_cast<const uchar*>(utf8);
    const Representable& rep = representable();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = p[i];
        if (b < 0x80) {
            if (b == '\t' || b == '\n')
                return false;
            if (b == '\r') {
                if (i + 1 >= size || p[i + 1] != '\n')
                    return false;
                ++i;
            }
            continue;
        }
        // Windows-1251 lies within the Basic Multilingual Plane: two or three bytes; other
        // planes (four bytes) only where any character may stay.
        const int length = sequenceLength(b);
        if (length < 2 || length > (rep.any() ? 4 : 3) || i + length > size)
            return false;
        char32_t c = length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (length == 4) {
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
        } else if (c < (length == 2 ? 0x80u : 0x800u) || !rep.has(char16_t(c))) {
            return false;
        }
        i += length - 1;
    }
    return true;
}

qsizetype withoutFinalBreak(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0)
        return 0;
    if (text[n - 1] == u'\n')
        return n >= 2 && text[n - 2] == u'\r' ? n - 2 : n - 1;
    return text[n - 1] == u'\r' ? n - 1 : n;
}

namespace {

struct Ends {
    qsizetype input;
    qsizetype document;
};

// Common prefix of the input s[from, n) and the document from byte dp on, in whole tokens:
// inline over the common characters, token by token elsewhere (and across the gap). The input
// must not end inside a CR LF or surrogate pair.
Ends commonPrefix(const char16_t* s, qsizetype from, qsizetype n, const DocumentBytes& doc,
                  qsizetype dp) {
    const qsizetype m = doc.size();
    qsizetype ip = from;
    for (;;) {
        const qsizetype startI = ip;
        for (;;) {
            const bool inFirst = dp < doc.firstSize;
            const qsizetype before = ip;
            if (inFirst)
                matchForward(s, n, doc.first, 0, doc.firstSize, ip, dp);
            else
                matchForward(s, n, doc.second, doc.firstSize, m, ip, dp);
            // Go on into the second half when the first one simply ran out.
            if (!(inFirst && dp == doc.firstSize && ip < n && ip > before))
                break;
        }
        // A CR matched as itself may be a lone CR, which stands for CR LF: match it as a token.
        if (ip > startI && s[ip - 1] == u'\r') {
            --ip;
            --dp;
        }
        if (ip >= n || dp >= m)
            break;
        Token t;
        forwardToken(s, n, ip, t);
        if (dp + t.size > m || !documentHas(doc, dp, t))
            break;
        ip += t.used;
        dp += t.size;
    }
    return {ip, dp};
}

// Common suffix of the input s[low.input, ie) and the document bytes [low.document, de).
Ends commonSuffix(const char16_t* s, qsizetype ie, const DocumentBytes& doc, qsizetype de,
                  Ends low) {
    const qsizetype ip = low.input, dp = low.document;
    for (;;) {
        const qsizetype startI = ie;
        for (;;) {
            const bool inSecond = de > doc.firstSize;
            const qsizetype before = ie;
            if (inSecond)
                matchBackward(s, ip, doc.second, doc.firstSize, std::max(doc.firstSize, dp), ie,
                              de);
            else
                matchBackward(s, ip, doc.first, 0, dp, ie, de);
            if (!(inSecond && de == doc.firstSize && de > dp && ie > ip && ie < before))
                break;
        }
        // Likewise an LF matched as itself may be a lone LF.
        if (ie < startI && s[ie] == u'\n') {
            ++ie;
            ++de;
        }
        if (ie <= ip || de <= dp)
            break;
        Token t;
        backwardToken(s, ip, ie, t);
        if (de - t.size < dp || !documentHas(doc, de - t.size, t))
            break;
        ie -= t.used;
        de -= t.size;
    }
    return {ie, de};
}

// Moves a chunk boundary off the middle of a CR LF or surrogate pair.
qsizetype tokenBoundary(const char16_t* s, qsizetype n, qsizetype at) {
    if (at > 0 && at < n &&
        ((s[at - 1] == u'\r' && s[at] == u'\n') ||
         (QChar::isHighSurrogate(s[at - 1]) && QChar::isLowSurrogate(s[at]))))
        ++at;
    return at;
}

// Worker threads kept for the comparisons of large texts: starting threads for each write costs
// more than the work they share on a busy machine.
class WorkerPool {
public:
    explicit WorkerPool(int workers) {
        for (int t = 0; t < workers; ++t)
            m_threads.emplace_back([this] { serve(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return int(m_threads.size()) + 1; }

    // Runs job(0) .. job(count - 1) on the workers and the calling thread (one caller at a
    // time).
    void run(int count, const std::function<void(int)>& job) {
        const std::lock_guard<std::mutex> caller(m_callerMutex);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = &job;
            m_count = count;
            m_next = 0;
            m_busy = int(m_threads.size());
            ++m_round;
        }
        m_wake.notify_all();
        work(job, count);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_busy == 0; });
        m_job = nullptr;
    }

private:
    void work(const std::function<void(int)>& job, int count) {
        for (int k = m_next++; k < count; k = m_next++)
            job(k);
    }
    void serve() {
        std::uint64_t seen = 0;
        for (;;) {
            const std::function<void(int)>* job = nullptr;
            int count = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_round != seen; });
                if (m_stop)
                    return;
                seen = m_round;
                job = m_job;
                count = m_count;
            }
            work(*job, count);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (--m_busy == 0)
                m_idle.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_callerMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_busy = 0;
    std::uint64_t m_round = 0;
    bool m_stop = false;
};

WorkerPool& workers() {
    static WorkerPool pool(int(std::min(12u, std::max(1u, std::thread::hardware_concurrency()))) -
                           1);
    return pool;
}

template <typename Job> void runParallel(int count, const Job& job) {
    const std::function<void(int)> f = job;
    workers().run(count, f);
}

// The prefix and suffix of a large text, in chunks compared at once. Each chunk is compared at
// the document position it has if everything before it (for the prefix) or after it (for the
// suffix) is the same and every unit stands for one character, as in text read from the
// editor: that position is found by counting characters in the document. The first chunk that
// does not match through gives the end; a chunk that matches through but ends elsewhere (a tab
// or a lone line break before it) hands over to a plain scan from there. Chunks past a change
// fail within a few characters, as their positions no longer fit.
void parallelEnds(const char16_t* s, qsizetype n, const DocumentBytes& doc, int threads,
                  Ends& prefix, Ends& suffix) {
    const int chunks = threads * 4; // small enough to even out between the threads
    const qsizetype m = doc.size();
    std::vector<qsizetype> bounds(static_cast<size_t>(chunks) + 1);
    for (int c = 0; c <= chunks; ++c)
        bounds[size_t(c)] = tokenBoundary(s, n, n * c / chunks);
    for (int c = 1; c <= chunks; ++c)
        bounds[size_t(c)] = std::max(bounds[size_t(c)], bounds[size_t(c) - 1]);

    // Characters per megabyte slice of the document, counted at once.
    constexpr qsizetype kSlice = qsizetype(1) << 20;
    const int slices = int((m + kSlice - 1) / kSlice);
    std::vector<qsizetype> sliceStart(static_cast<size_t>(slices) + 1, 0);
    runParallel(slices, [&](int k) {
        const qsizetype from = k * kSlice;
        sliceStart[size_t(k) + 1] = characterCount(doc, from, std::min(m, from + kSlice));
    });
    for (int k = 0; k < slices; ++k)
        sliceStart[size_t(k) + 1] += sliceStart[size_t(k)];
    const qsizetype characters = sliceStart[size_t(slices)];

    // Document positions of the characters the bounds stand for, counted from either end
    // (-1: there is no such character), each found within its slice.
    std::vector<qsizetype> ahead(static_cast<size_t>(chunks) + 1),
        behind(static_cast<size_t>(chunks) + 1);
    auto locate = [&](qsizetype index) -> qsizetype {
        if (index < 0 || index > characters)
            return -1;
        if (index == characters)
            return m;
        const auto slice = std::upper_bound(sliceStart.begin(), sliceStart.end(), index) - 1;
        const qsizetype k = slice - sliceStart.begin();
        return positionAfterCharacters(doc, k * kSlice, index - *slice);
    };
    runParallel((chunks + 1) * 2, [&](int k) {
        const int c = k / 2;
        if (k % 2 == 0)
            ahead[size_t(c)] = locate(bounds[size_t(c)]);
        else
            behind[size_t(c)] = locate(characters - (n - bounds[size_t(c)]));
    });

    std::vector<Ends> forward(static_cast<size_t>(chunks)), backward(static_cast<size_t>(chunks));
    runParallel(chunks * 2, [&](int k) {
        const int c = k / 2;
        const qsizetype from = bounds[size_t(c)], to = bounds[size_t(c) + 1];
        if (k % 2 == 0) {
            const qsizetype at = ahead[size_t(c)];
            forward[size_t(c)] = at >= 0 ? commonPrefix(s, from, to, doc, at) : Ends{from, m};
        } else {
            const qsizetype end = behind[size_t(c) + 1];
            backward[size_t(c)] = end >= 0 ? commonSuffix(s, to, doc, end, {from, 0}) : Ends{to, 0};
        }
    });

    prefix = {0, 0};
    for (int c = 0; c < chunks; ++c) {
        const Ends e = forward[size_t(c)];
        prefix = e;
        if (e.input < bounds[size_t(c) + 1])
            break; // the change lies in this chunk
        if (c + 1 < chunks && e.document != ahead[size_t(c) + 1]) {
            prefix = commonPrefix(s, e.input, n, doc, e.document);
            break;
        }
    }
    suffix = {n, m};
    for (int c = chunks - 1; c >= 0; --c) {
        const Ends e = backward[size_t(c)];
        suffix = e;
        if (e.input > bounds[size_t(c)])
            break;
        if (c > 0 && e.document != behind[size_t(c)]) {
            suffix = commonSuffix(s, e.input, doc, e.document, {0, 0});
            break;
        }
    }
}

} // namespace

Difference difference(QStringView text, const DocumentBytes& doc, Characters characters) {
    const RuleScope scope(characters);
    const char16_t* s = text.utf16();
    const qsizetype n = withoutFinalBreak(text);
    Ends prefix{0, 0}, suffix{n, doc.size()};
    // A large text is compared in chunks on several threads. The suffix found without knowing
    // the prefix is the right one unless the two overlap (repeated text around the change).
    constexpr qsizetype kParallel = qsizetype(4) << 20;
    if (n > kParallel && doc.size() > kParallel && workers().size() > 1) {
        parallelEnds(s, n, doc, workers().size(), prefix, suffix);
        // Where they overlap, the suffix gives way token by token: its tokens read forward are
        // the same and match all the same.
        while (suffix.input < prefix.input || suffix.document < prefix.document) {
            Token t;
            forwardToken(s, n, suffix.input, t);
            suffix.input += t.used;
            suffix.document += t.size;
        }
    } else {
        prefix = commonPrefix(s, 0, n, doc, 0);
        suffix = commonSuffix(s, n, doc, doc.size(), prefix);
    }
    Difference d;
    d.start = prefix.document;
    d.end = suffix.document;
    d.replacement =
        editorForm(QStringView(s + prefix.input, suffix.input - prefix.input), characters);
    return d;
}

namespace {

// UTF-16 units of UTF-8 bytes: every byte but a continuation byte, and one more for each
// four-byte lead (a surrogate pair).
qsizetype utf16Units(const char* p, qsizetype size) {
    qsizetype four = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        __m128i lanes = zero;
        const qsizetype rounds = std::min<qsizetype>(255, (size - i) / 16);
        for (qsizetype r = 0; r < rounds; ++r, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // 0xF0..0xFF are, as signed bytes, -16..-1.
            lanes = _mm_sub_epi8(lanes, _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-17)),
                                                      _mm_cmplt_epi8(v, zero)));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        four += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < size; ++i)
        four += uchar(p[i]) >= 0xF0;
    return size - continuationBytes(p, size) + four;
}

inline bool continues(char b) {
    return (uchar(b) & 0xC0) == 0x80;
}

// Decodes well-formed UTF-8 into exactly `units` UTF-16 units; false for anything else.
bool decodeUtf8(const char* p, qsizetype size, char16_t* out, qsizetype units) {
    qsizetype i = 0, o = 0;
    while (i < size) {
#ifdef __SSE2__
        if (size - i >= 16 && units - o >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(v) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8),
                                 _mm_unpackhi_epi8(v, zero));
                i += 16;
                o += 16;
                continue;
            }
        }
#endif
        const uchar b = uchar(p[i]);
        if (o >= units)
            return false;
        if (b < 0x80) {
            out[o++] = b;
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < size && continues(p[i + 1])) {
            const char16_t c = char16_t(((b & 0x1F) << 6) | (uchar(p[i + 1]) & 0x3F));
            if (c < 0x80)
                return false;
            out[o++] = c;
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < size && continues(p[i + 1]) &&
                   continues(p[i + 2])) {
            const char16_t c = char16_t(((b & 0x0F) << 12) | ((uchar(p[i + 1]) & 0x3F) << 6) |
                                        (uchar(p[i + 2]) & 0x3F));
            if (c < 0x800 || QChar::isSurrogate(c))
                return false;
            out[o++] = c;
            i += 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < size && continues(p[i + 1]) &&
                   continues(p[i + 2]) && continues(p[i + 3]) && o + 1 < units) {
            const char32_t c = (char32_t(b & 0x07) << 18) |
                               (char32_t(uchar(p[i + 1]) & 0x3F) << 12) |
                               (char32_t(uchar(p[i + 2]) & 0x3F) << 6) | (uchar(p[i + 3]) & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
            out[o++] = QChar::highSurrogate(c);
            out[o++] = QChar::lowSurrogate(c);
            i += 4;
        } else {
            return false;
        }
    }
    return o == units;
}

} // namespace

QString decodeDocument(const DocumentBytes& doc, QStringView tail) {
    // Slices of about a megabyte that start on a character, within one side of the gap.
    struct Slice {
        const char* bytes;
        qsizetype size;
        qsizetype units = 0;
        qsizetype at = 0;
    };
    std::vector<Slice> slices;
    constexpr qsizetype kSlice = qsizetype(1) << 20;
    for (const auto& [p, size] :
         {std::pair{doc.first, doc.firstSize}, std::pair{doc.second, doc.secondSize}}) {
        qsizetype from = 0;
        while (from < size) {
            qsizetype to = std::min(size, from + kSlice);
            while (to < size && continues(p[to]))
                ++to;
            slices.push_back({p + from, to - from});
            from = to;
        }
    }
    const int count = int(slices.size());
    const bool parallel = doc.size() >= kSlice * 4 && workers().size() > 1;
    auto each = [&](auto&& job) {
        if (parallel) {
            runParallel(count, job);
        } else {
            for (int k = 0; k < count; ++k)
                job(k);
        }
    };
    each([&](int k) {
        slices[size_t(k)].units = utf16Units(slices[size_t(k)].bytes, slices[size_t(k)].size);
    });
    qsizetype total = 0;
    for (Slice& slice : slices) {
        slice.at = total;
        total += slice.units;
    }
    QString text(total + tail.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    std::atomic<bool> wellFormed{true};
    each([&](int k) {
        const Slice& slice = slices[size_t(k)];
        if (!decodeUtf8(slice.bytes, slice.size, out + slice.at, slice.units))
            wellFormed = false;
    });
    if (!wellFormed) {
        // Bytes Scintilla was given directly and that are not UTF-8: Qt's decoder copes.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString plain = decoder(QByteArrayView(doc.first, doc.firstSize));
        plain += decoder(QByteArrayView(doc.second, doc.secondSize));
        plain += tail;
        return plain;
    }
    std::copy(tail.begin(), tail.end(), text.data() + total);
    return text;
}

} // namespace editor_text
