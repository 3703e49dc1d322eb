// Encoding detection and decoding on arbitrary bytes: no crash; the detector and decoder fed in
// pieces agree with the whole; what is detected decodes and encodes back to the same bytes; any
// decoded text survives the program files' stored form.
#include "core/stored_text.h"
#include "core/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Names the property that failed.
#define check(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (line %d)\n", #condition, __LINE__);         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    using namespace text_encoding;
    const TextEncoding detected = detect(bytes);
    // Split points taken from the data itself.
    const qsizetype cutA = size ? qsizetype(data[0]) % (qsizetype(size) + 1) : 0;
    const qsizetype cutB =
        size > 1 ? cutA + (qsizetype(data[1]) % (qsizetype(size) - cutA + 1)) : cutA;
    Detector pieces;
    pieces.feed(bytes.first(cutA));
    pieces.feed(bytes.sliced(cutA, cutB - cutA));
    pieces.feed(bytes.sliced(cutB));
    check(pieces.result() == detected);
    if (detected.isUtf8() && !detected.hasBom)
        check(isValidUtf8(bytes));

    for (const TextEncoding how :
         {detected, TextEncoding{Encoding::Windows1251, false}, TextEncoding{Encoding::Utf8, false},
          TextEncoding{Encoding::Utf8, true}}) {
        bool replaced = false;
        const QString text = decode(bytes, how, &replaced);
        Decoder decoder(how);
        QString chunked = decoder(bytes.first(cutA));
        chunked += decoder(bytes.sliced(cutA, cutB - cutA));
        chunked += decoder(bytes.sliced(cutB));
        chunked += decoder.finish();
        check(chunked == text);
        check(decoder.replaced() == replaced);
        if (!replaced && how == detected) {
            bool lossless = false;
            check(encode(text, how, &lossless) == bytes);
            check(lossless);
        }
        // Decoded text holds no lone surrogate, so its stored form reads back exactly.
        QString piece = text.left(200);
        if (!piece.isEmpty() && piece.back().isHighSurrogate())
            piece.chop(1);
        check(stored_text::decode(stored_text::encode(piece)) == piece);
    }
    return 0;
}
