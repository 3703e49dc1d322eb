/*
 * Computes the new editor text on plain strings, leaving the caller to write it back. Offsets
 * first go through indexOfCharacter, which turns editor characters into string indices, and new
 * text goes through editorForm. The results are then passed to wrapped, inserted or replaced,
 * which clamp the range and edit through splice. The conversion has to come first because the two
 * counts part after a surrogate pair.
 */
#include "markup/insertion_text.h"

#include "core/cp1251.h"
#include "editor/editor_text.h"

#include <algorithm>
#include <cstring>

namespace insertion_text {

namespace {

// Offsets from the editor are trusted but kept inside the text, so no input can fault.
int clampOffset(QStringView text, int p) {
    return std::clamp(p, 0, int(text.size()));
}

// Replaces `removed` characters at p by `insert` within the string's own buffer.
void splice(QString& text, qsizetype p, qsizetype removed, QStringView insert) {
    // Needs 0 <= p and p + removed <= size. Replacing 2 characters at 1 in "abcd" by "XYZ" gives
    // tail 1 and newSize 5: "d" moves from 3 to 4 and the result is "aXYZd".
    const qsizetype oldSize = text.size();
    const qsizetype tail = oldSize - p - removed;
    const qsizetype newSize = oldSize - removed + insert.size();
    // Growing comes before the move to make room for the tail; shrinking waits until after it, or
    // the tail would be cut off.
    if (newSize > oldSize)
        text.resize(newSize);
    QChar* d = text.data();
    std::memmove(d + p + insert.size(), d + p + removed, size_t(tail) * sizeof(QChar));
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!insert.isEmpty())
        std::memcpy(d + p, insert.data(), size_t(insert.size()) * sizeof(QChar));
    if (newSize < oldSize)
        text.truncate(newSize);
}

} // namespace

QString editorForm(QStringView text) {
    return insertion_text::editorForm(text, editor_text::Characters::Windows1251);
}

QString characterForm(QStringView text, editor_text::Characters characters) {
    return characters == editor_text::Characters::Any ? text.toString()
                                                      : cp1251::toCharacterReferences(text);
}

QString editorForm(QStringView text, editor_text::Characters characters) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            // The LF of a CR LF pair is skipped here, or the next pass would turn it into a second
            // line break.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
        } else if (c == QLatin1Char('\t')) {
            out += QLatin1String("    ");
        } else {
            out += c;
        }
    }
    return characterForm(out, characters);
}

int indexOfCharacter(QStringView text, int offset, editor_text::Characters characters) {
    if (characters != editor_text::Characters::Any)
        return clampOffset(text, offset);
    qsizetype i = 0;
    // A pair advances the index by 2 but counts once: with "a", a pair and "b", offset 2 gives
    // index 3. An unpaired surrogate counts as one character.
    for (int seen = 0; seen < offset && i < text.size(); ++seen)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return int(i);
}

int characterCount(QStringView text, editor_text::Characters characters) {
    if (characters != editor_text::Characters::Any)
        return int(text.size());
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString wrapped(QString text, int p, int n, QStringView opening, QStringView closing) {
    p = clampOffset(text, p);
    const int end = clampOffset(text, p + std::max(n, 0));
    text.reserve(text.size() + opening.size() + closing.size());
    // The closing goes in first because it leaves p valid; the opening would shift end by its
    // length. For "abcd" with p 1 and n 2, "abc</b>d" becomes "a<b>bc</b>d".
    splice(text, end, 0, closing);
    splice(text, p, 0, opening);
    return text;
}

QString inserted(QString text, int p, QStringView insert) {
    return replaced(std::move(text), p, 0, insert);
}

QString replaced(QString text, int p, int n, QStringView replacement) {
    p = clampOffset(text, p);
    const int end = clampOffset(text, p + std::max(n, 0));
    splice(text, p, end - p, replacement);
    return text;
}

int lineStart(QStringView text, int line) {
    qsizetype offset = 0;
    for (int i = 0; i < line; ++i) {
        const qsizetype br = text.indexOf(u"\r\n", offset);
        if (br < 0)
            return int(text.size());
        offset = br + 2;
    }
    return int(offset);
}

QString htmlColour(int red, int green, int blue) {
    // The masks keep two digits per channel, so 255, 128, 0 gives "#FF8000" and a channel of 256
    // wraps to "00".
    return QString::asprintf("#%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
}

} // namespace insertion_text
