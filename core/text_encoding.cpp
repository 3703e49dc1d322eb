#include "core/text_encoding.h"

#include "core/cp1251.h"

#include <QStringDecoder>

#include <cstring>
#include <utility>

namespace text_encoding {

namespace {

// Bytes at the end of a piece that begin a UTF-8 sequence the piece does not finish.
qsizetype unfinishedTail(QByteArrayView piece) {
    const qsizetype n = piece.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(piece[n - back]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

QString decodeStateless(QByteArrayView bytes, bool& replaced) {
    // ConvertInitialBom: a U+FEFF that starts a piece is text (the BOM itself is handled above).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        replaced = true;
    return text;
}

} // namespace

void Detector::feed(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // The first three bytes of the file decide the BOM.
    while (m_seen < 3 && i < n) {
        m_head[m_seen++] = p[i++];
        if (m_seen == 3 && std::memcmp(m_head, kBom, 3) == 0)
            m_bom = true;
    }
    if (m_bom)
        return;
    // Validation runs over every byte, the first three included.
    auto step = [this](unsigned char b) {
        if (m_need > 0) {
            if (b < m_low || b > m_high) {
                m_invalid = true;
                return;
            }
            m_low = 0x80;
            m_high = 0xBF;
            --m_need;
            return;
        }
        if (b < 0x80)
            return;
        m_multiByte = true;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b == 0xE0) {
            m_need = 2;
            m_low = 0xA0;
        } else if (b >= 0xE1 && b <= 0xEC) {
            m_need = 2;
        } else if (b == 0xED) {
            m_need = 2;
            m_high = 0x9F; // no surrogates
        } else if (b >= 0xEE && b <= 0xEF) {
            m_need = 2;
        } else if (b == 0xF0) {
            m_need = 3;
            m_low = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            m_need = 3;
        } else if (b == 0xF4) {
            m_need = 3;
            m_high = 0x8F; // nothing above U+10FFFF
        } else {
            m_invalid = true;
        }
    };
    // Bytes taken into the head above were not validated yet.
    for (qsizetype k = 0; k < i && !m_invalid; ++k)
        step(p[k]);
    for (; i < n && !m_invalid; ++i) {
        // Plain ASCII runs need no state change.
        if (m_need == 0 && p[i] < 0x80)
            continue;
        step(p[i]);
    }
}

TextEncoding Detector::result() const {
    if (m_bom)
        return {Encoding::Utf8, true};
    if (!m_invalid && m_need == 0 && m_multiByte)
        return {Encoding::Utf8, false};
    return {Encoding::Windows1251, false};
}

TextEncoding detect(QByteArrayView bytes) {
    Detector d;
    d.feed(bytes);
    return d.result();
}

bool isValidUtf8(QByteArrayView bytes) {
    // A leading BOM is itself valid UTF-8: a first ASCII byte keeps the head from matching it.
    Detector d;
    d.feed(QByteArrayView("A", 1));
    d.feed(bytes);
    return d.validSoFar();
}

QString decode(QByteArrayView bytes, TextEncoding encoding, bool* replaced) {
    if (replaced)
        *replaced = false;
    if (!encoding.isUtf8())
        return cp1251::decode(bytes);
    if (encoding.hasBom && bytes.startsWith(QByteArrayView(kBom, 3)))
        bytes = bytes.sliced(3);
    bool bad = false;
    QString text = decodeStateless(bytes, bad);
    if (replaced)
        *replaced = bad;
    return text;
}

struct Decoder::Impl {
    QByteArray carry; // an unfinished sequence from the end of the previous piece
    QByteArray head;  // the file's first bytes while they may still be a BOM
};

Decoder::Decoder(TextEncoding encoding)
    : m_encoding(encoding), m_impl(encoding.isUtf8() ? new Impl : nullptr),
      m_bomLeft(encoding.isUtf8() && encoding.hasBom ? 3 : 0) {}

Decoder::~Decoder() {
    delete m_impl;
}

QString Decoder::operator()(QByteArrayView piece) {
    if (!m_impl)
        return cp1251::decode(piece);
    // The BOM may arrive split over the first pieces: hold the first bytes until they decide.
    QByteArray head;
    if (m_bomLeft > 0) {
        m_impl->head += piece.toByteArray();
        const QByteArrayView bom(kBom, 3);
        if (m_impl->head.size() < 3 && bom.startsWith(m_impl->head))
            return QString();
        head = std::exchange(m_impl->head, QByteArray());
        m_bomLeft = 0;
        piece = head.startsWith(bom) ? QByteArrayView(head).sliced(3) : QByteArrayView(head);
    }
    QByteArray joined;
    if (!m_impl->carry.isEmpty()) {
        joined = m_impl->carry + piece.toByteArray();
        m_impl->carry.clear();
        piece = joined;
    }
    const qsizetype tail = unfinishedTail(piece);
    m_impl->carry = piece.last(tail).toByteArray();
    return decodeStateless(piece.first(piece.size() - tail), m_replaced);
}

QString Decoder::finish() {
    if (!m_impl)
        return QString();
    const QByteArray rest =
        std::exchange(m_impl->head, QByteArray()) + std::exchange(m_impl->carry, QByteArray());
    m_bomLeft = 0;
    if (rest.isEmpty())
        return QString();
    return decodeStateless(rest, m_replaced);
}

QByteArray encode(QStringView text, TextEncoding encoding, bool* lossless) {
    if (!encoding.isUtf8())
        return cp1251::encode(text, lossless);
    QByteArray out;
    if (encoding.hasBom)
        out.append(kBom, 3);
    // Lone surrogates cannot be stored; QString::toUtf8 writes '?' for them.
    bool all = true;
    for (const QChar c : text) {
        if (c.isSurrogate()) {
            all = false;
            break;
        }
    }
    if (!all) {
        // Check pairing properly: only unpaired ones are losses.
        all = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
            } else if (c.isSurrogate()) {
                all = false;
                break;
            }
        }
    }
    out += text.toUtf8();
    if (lossless)
        *lossless = all;
    return out;
}

QString name(TextEncoding encoding) {
    return encoding.isUtf8() ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251");
}

} // namespace text_encoding
