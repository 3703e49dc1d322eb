#include "core/stored_text.h"

#include "core/cp1251.h"

#include <algorithm>

namespace stored_text {
namespace {

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1; // lower-case hex is never written, so never read
}

// The byte of a "%XX" at t[i], or -1.
int byteAt(QStringView t, qsizetype i) {
    if (i + 3 > t.size() || t[i] != u'%')
        return -1;
    const int hi = hexValue(t[i + 1]);
    const int lo = hexValue(t[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// When t[i] starts the %XX form of one character Windows-1251 lacks: that character (one or two
// UTF-16 units) and how many units of t the form takes.
bool decodedAt(QStringView t, qsizetype i, QString* out, qsizetype* used) {
    const int lead = byteAt(t, i);
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length; ++k) {
        const int b = byteAt(t, i + 3 * k);
        if (b < 0x80 || b > 0xBF)
            return false;
        c = (c << 6) | char32_t(b & 0x3F);
    }
    // Shortest form only, no surrogates, nothing above U+10FFFF.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return false;
    if (c < 0x10000 && cp1251::isRepresentable(QChar(char16_t(c))))
        return false; // never written this way
    // Not QString::fromUcs4, which takes a U+FEFF for a byte-order mark and drops it.
    if (out) {
        if (c < 0x10000)
            *out = QString(QChar(char16_t(c)));
        else {
            const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
            *out = QString(pair, 2);
        }
    }
    if (used)
        *used = 3 * length;
    return true;
}

// "%" + t[from...] would be read as something other than a plain '%': the form of a character,
// or an escaped '%' ("%25" followed by such a thing).
bool specialPercent(QStringView t, qsizetype from) {
    // A form is at most 12 units long; a run of "25"s may be long, so walk it.
    qsizetype at = from;
    for (;;) {
        const QString head =
            QStringLiteral("%") + t.sliced(at, std::min<qsizetype>(t.size() - at, 12)).toString();
        if (decodedAt(head, 0, nullptr, nullptr))
            return true;
        // "%25..." : an escape when what follows "%25" is itself special.
        if (at + 2 <= t.size() && t[at] == u'2' && t[at + 1] == u'5') {
            at += 2;
            continue;
        }
        return false;
    }
}

} // namespace

QString encode(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            out += specialPercent(text, i + 1) ? QStringLiteral("%25") : QStringLiteral("%");
            continue;
        }
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            units = 2;
        if (units == 1 && !c.isSurrogate() && cp1251::isRepresentable(c)) {
            out += c;
            continue;
        }
        if (units == 1 && c.isSurrogate()) {
            out += u'?'; // a lone surrogate is no character; it cannot be stored
            continue;
        }
        const QByteArray utf8 = text.sliced(i, units).toUtf8();
        for (const char b : utf8)
            out += QStringLiteral("%%1").arg(uint(uchar(b)), 2, 16, QLatin1Char('0')).toUpper();
        i += units - 1;
    }
    return out;
}

QString decode(QStringView stored) {
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size();) {
        if (stored[i] != u'%') {
            out += stored[i++];
            continue;
        }
        QString c;
        qsizetype used = 0;
        if (decodedAt(stored, i, &c, &used)) {
            out += c;
            i += used;
        } else if (byteAt(stored, i) == 0x25 && specialPercent(stored, i + 3)) {
            out += u'%';
            i += 3;
        } else {
            out += u'%';
            ++i;
        }
    }
    return out;
}

} // namespace stored_text
