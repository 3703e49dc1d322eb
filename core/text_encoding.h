#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The encoding of a document file. A file is UTF-8 when it starts with the UTF-8 byte-order mark,
// or when its bytes are valid UTF-8 holding at least one multi-byte sequence; anything else
// (every ASCII file included) is Windows-1251, so those files keep their bytes exactly.
// The program's own files are always Windows-1251 and never go through this.
namespace text_encoding {

enum class Encoding { Windows1251, Utf8 };

struct TextEncoding {
    Encoding encoding = Encoding::Windows1251;
    bool hasBom = false; // UTF-8 only: the file starts with EF BB BF
    bool isUtf8() const { return encoding == Encoding::Utf8; }
    bool operator==(const TextEncoding&) const = default;
};

inline constexpr char kBom[] = "\xEF\xBB\xBF";

// Decides from the whole file, fed in pieces of any size (a chunked reader feeds as it reads).
class Detector {
public:
    void feed(QByteArrayView bytes);
    // The decision for everything fed so far, taken as the whole file.
    TextEncoding result() const;
    // True once the bytes fed cannot be UTF-8 any more (a reader may stop feeding).
    bool settled() const { return m_invalid || m_bom; }
    // The bytes fed so far are complete, valid UTF-8 (a BOM included as such).
    bool validSoFar() const { return !m_invalid && m_need == 0; }

private:
    qsizetype m_seen = 0;
    unsigned char m_head[3] = {0, 0, 0};
    bool m_bom = false;
    bool m_invalid = false;
    bool m_multiByte = false;
    // The sequence in progress: bytes still needed, and the bounds of the next byte.
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

TextEncoding detect(QByteArrayView bytes);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

// The file's bytes as text: the BOM (when the encoding has one and the bytes start with it) is not
// part of the text. Bytes that are not valid UTF-8 in a UTF-8 decode become U+FFFD;
// *replaced (when given) tells whether any did.
QString decode(QByteArrayView bytes, TextEncoding encoding, bool* replaced = nullptr);

// Decodes a file's bytes piece by piece, for a chunked reader: same result as decode() over the
// concatenation. The BOM is dropped from the first piece.
class Decoder {
public:
    explicit Decoder(TextEncoding encoding);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    QString operator()(QByteArrayView piece);
    // The end of the input: what an unfinished sequence leaves (U+FFFD), usually nothing.
    QString finish();
    bool replaced() const { return m_replaced; }

private:
    struct Impl;
    TextEncoding m_encoding;
    Impl* m_impl = nullptr;
    int m_bomLeft = 0;
    bool m_replaced = false;
};

// The text as the file's bytes, the BOM first when the encoding has one. In Windows-1251,
// characters outside the code page become '?'; *lossless (when given) tells whether any did.
QByteArray encode(QStringView text, TextEncoding encoding, bool* lossless = nullptr);

// "UTF-8" or "Windows-1251", as the status bar shows it.
QString name(TextEncoding encoding);

} // namespace text_encoding
