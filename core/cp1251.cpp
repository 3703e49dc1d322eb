/*
 * Converts text to and from Windows-1251 through kToUnicode and a reverse table built from it
 * once, on first use. decode maps each byte to one code unit; encode, isRepresentable and
 * toCharacterReferences all ask the same reverse table, so they agree on what the code page holds.
 * Text passed through toCharacterReferences first therefore encodes without loss.
 */
#include "core/cp1251.h"

#include "strings/cp1251_table.h"

#include <array>
#include <cstdint>

namespace cp1251 {
namespace {

// Code unit -> byte over the whole BMP, so that encoding is one lookup per character. Units
// outside the code page hold 0; U+0000 is the one unit that really maps to byte 0.
struct ReverseTable {
    std::array<std::uint8_t, 65536> bytes{};
    ReverseTable() {
        for (int b = 0; b < 256; ++b)
            bytes[kToUnicode[b]] = static_cast<std::uint8_t>(b);
    }
    bool has(char16_t u) const { return bytes[u] != 0 || u == 0; }
};

const ReverseTable& reverseTable() {
    static const ReverseTable table;
    return table;
}

} // namespace

QString decode(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    QString out(size, Qt::Uninitialized);
    QChar* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < size; ++i)
        d[i] = QChar(kToUnicode[s[i]]);
    return out;
}

QByteArray encode(QStringView text, bool* lossless) {
    const ReverseTable& table = reverseTable();
    const char16_t* s = text.utf16();
    const qsizetype size = text.size();
    QByteArray out(size, Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    bool all = true;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = s[i];
        if (table.has(u)) {
            d[n++] = static_cast<char>(table.bytes[u]);
            continue;
        }
        all = false;
        d[n++] = '?';
        // A surrogate pair is one character, so it becomes one '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(s[i + 1]))
            ++i;
    }
    // A surrogate pair wrote one byte for two units, so the buffer is cut to the n bytes really
    // written.
    out.truncate(n);
    if (lossless)
        *lossless = all;
    return out;
}

bool isRepresentable(QChar c) {
    return reverseTable().has(c.unicode());
}

QString toCharacterReferences(QStringView text) {
    const ReverseTable& table = reverseTable();
    const char16_t* s = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && table.has(s[i]))
        ++i;
    // Nothing needs a reference, so the text is returned before any piecewise building starts.
    if (i == size)
        return text.toString();

    QString out;
    out.reserve(size + 16);
    qsizetype runStart = 0;
    while (i < size) {
        if (table.has(s[i])) {
            ++i;
            continue;
        }
        // Copies the untouched run before this character; runStart then moves past the character,
        // so its own units are not copied as well.
        out.append(text.sliced(runStart, i - runStart));
        char32_t codePoint = s[i];
        // U+1F600 arrives as the units D83D DE00 and becomes "&#128512;"; a lone surrogate keeps
        // its own value, so D800 becomes "&#55296;".
        if (QChar::isHighSurrogate(s[i]) && i + 1 < size && QChar::isLowSurrogate(s[i + 1])) {
            codePoint = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        ++i;
        out.append(u"&#");
        out.append(QString::number(static_cast<uint>(codePoint)));
        out.append(u';');
        runStart = i;
    }
    out.append(text.sliced(runStart));
    return out;
}

} // namespace cp1251
