/*
 * Checks how the encoding of a file's bytes is detected and how they are decoded and encoded
 * again. One table of byte samples feeds four tests: detection at once, detection in pieces, the
 * round trip, and decoding in pieces. The piecewise tests cut the input at every position and
 * demand the same answer as for the whole. The remaining tests cover loss, replacement and display
 * names.
 */
#include "core/text_encoding.h"

#include <QTest>

using text_encoding::Encoding;
using text_encoding::TextEncoding;

namespace {
// The second member says whether the file starts with a byte order mark; it is kept apart from the
// encoding so that the mark can be written back.
const TextEncoding kCp1251{Encoding::Windows1251, false};
const TextEncoding kUtf8{Encoding::Utf8, false};
const TextEncoding kUtf8Bom{Encoding::Utf8, true};
} // namespace

Q_DECLARE_METATYPE(text_encoding::TextEncoding)

class TestTextEncoding : public QObject {
    Q_OBJECT

private slots:
    void detect_data();
    void detect();
    void detectInPieces_data() { detect_data(); }
    void detectInPieces();
    void roundTrip_data() { detect_data(); }
    void roundTrip();
    void chunkedDecodeMatchesWhole_data() {
        // The expected column still has to be filled in the added rows, but this test never
        // fetches it, so a default value will do.
        detect_data();
        // Found by fuzzing.
        QTest::newRow("three boms")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFH") << TextEncoding{};
        QTest::newRow("mixed invalid")
            << QByteArray::fromBase64("MZ/RgO+7v7LQtdH/AAAAF9C40YAKDQ0=") << TextEncoding{};
    }
    void chunkedDecodeMatchesWhole();
    void invalidUtf8Replaced();
    void loneSurrogateIsLoss();
    void names();
};

void TestTextEncoding::detect_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("expected");
    // Pure ASCII and empty input read the same in both encodings; without a mark or a multi-byte
    // sequence the answer is Windows-1251.
    QTest::newRow("empty") << QByteArray() << kCp1251;
    QTest::newRow("ascii") << QByteArray("<p>hello</p>\r\n") << kCp1251;
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << kUtf8Bom;
    QTest::newRow("bom ascii") << QByteArray("\xEF\xBB\xBF"
                                             "abc\r\n")
                               << kUtf8Bom;
    // The mark alone decides: the invalid byte after it does not turn the answer back to
    // Windows-1251.
    QTest::newRow("bom invalid after") << QByteArray("\xEF\xBB\xBF\xFF") << kUtf8Bom;
    QTest::newRow("utf8 cyrillic") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8") << kUtf8;
    QTest::newRow("utf8 4-byte") << QByteArray("x\xF0\x9F\x98\x80y") << kUtf8;
    QTest::newRow("cp1251 cyrillic") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << kCp1251;
    // Windows-1251 "Рё" happens to be a valid two-byte UTF-8 sequence only when it is one.
    QTest::newRow("cp1251 one letter") << QByteArray("\xC0") << kCp1251;
    // D0 opens a two-byte sequence that never ends, which can be known only when the result is
    // asked for, not while feeding.
    QTest::newRow("truncated") << QByteArray("ab\xD0") << kCp1251;
    // C0 80 would spell U+0000 in two bytes; UTF-8 allows only the shortest form, so this is not
    // valid.
    QTest::newRow("overlong") << QByteArray("\xC0\x80") << kCp1251;
    QTest::newRow("overlong 3") << QByteArray("\xE0\x80\x80") << kCp1251;
    // These bytes would give U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << kCp1251;
    // This would be U+110000, one past the last code point U+10FFFF.
    QTest::newRow("above max") << QByteArray("\xF4\x90\x80\x80") << kCp1251;
    // One valid sequence is not enough: a later FF makes the whole input count as Windows-1251.
    QTest::newRow("valid then invalid") << QByteArray("\xD0\x9F \xFF") << kCp1251;
    QTest::newRow("bom split wrong") << QByteArray("\xEF\xBB") << kCp1251;
}

void TestTextEncoding::detect() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, expected);
    QCOMPARE(text_encoding::detect(bytes), expected);
}

void TestTextEncoding::detectInPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, expected);
    // Every split into single bytes and into two pieces gives the same answer.
    text_encoding::Detector bytewise;
    // Single bytes put a piece boundary inside every multi-byte sequence and inside the mark, so
    // the detector has to carry its state between calls.
    for (char c : bytes)
        bytewise.feed(QByteArrayView(&c, 1));
    QCOMPARE(bytewise.result(), expected);
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        text_encoding::Detector d;
        d.feed(QByteArrayView(bytes).first(cut));
        d.feed(QByteArrayView(bytes).sliced(cut));
        QCOMPARE(d.result(), expected);
    }
}

void TestTextEncoding::roundTrip() {
    QFETCH(QByteArray, bytes);
    const TextEncoding how = text_encoding::detect(bytes);
    // Starts as true, so the test also shows that decode clears the flag when nothing was
    // replaced.
    bool replaced = true;
    const QString text = text_encoding::decode(bytes, how, &replaced);
    // The mark is not part of the text; encode adds it again from hasBom, and leaving it in would
    // write it twice.
    if (how.hasBom)
        QVERIFY(!text.startsWith(QChar(0xFEFF)));
    // Whatever was detected decodes and encodes back to the same bytes, unless a BOM is followed
    // by bytes that are not UTF-8 (those cannot survive).
    if (!replaced) {
        bool lossless = false;
        QCOMPARE(text_encoding::encode(text, how, &lossless), bytes);
        QVERIFY(lossless);
    } else {
        // Without a mark, UTF-8 is chosen only for valid bytes, so a replacement can come only
        // from input whose mark forced the choice.
        QVERIFY(how.hasBom);
    }
}

void TestTextEncoding::chunkedDecodeMatchesWhole() {
    QFETCH(QByteArray, bytes);
    // Every sample is decoded in all three ways, not just the detected one, so that invalid
    // sequences are also cut in the middle.
    for (const TextEncoding how : {kCp1251, kUtf8, kUtf8Bom}) {
        bool wholeReplaced = false;
        const QString whole = text_encoding::decode(bytes, how, &wholeReplaced);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            text_encoding::Decoder d(how);
            QString text = d(QByteArrayView(bytes).first(cut));
            text += d(QByteArrayView(bytes).sliced(cut));
            // A sequence still open at the end, such as the D0 in "ab\xD0" read as UTF-8, shows up
            // only here. Without this call the text could be shorter than the whole decode, and
            // replaced() could miss it.
            text += d.finish();
            QCOMPARE(text, whole);
            QCOMPARE(d.replaced(), wholeReplaced);
        }
    }
}

void TestTextEncoding::invalidUtf8Replaced() {
    bool replaced = false;
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    QCOMPARE(text_encoding::decode("a\xFF"
                                   "b",
                                   kUtf8, &replaced),
             QStringLiteral("a\uFFFDb"));
    QVERIFY(replaced);
    QVERIFY(!text_encoding::isValidUtf8("a\xFF"));
    // A leading mark is itself valid UTF-8 and does not make the check fail.
    QVERIFY(text_encoding::isValidUtf8("\xEF\xBB\xBF\xD0\x9F"));
    QVERIFY(text_encoding::isValidUtf8("plain"));
}

void TestTextEncoding::loneSurrogateIsLoss() {
    bool lossless = true;
    text_encoding::encode(QString(QChar(0xD800)), kUtf8, &lossless);
    QVERIFY(!lossless);
    // The flag is false from the call before, so encode must set it in both directions, not only
    // on loss.
    text_encoding::encode(QString::fromUtf8("\xF0\x9F\x98\x80"), kUtf8, &lossless);
    QVERIFY(lossless);
    QCOMPARE(text_encoding::encode(QStringLiteral("Ж"), kUtf8Bom),
             QByteArray("\xEF\xBB\xBF\xD0\x96"));
    // The same letter takes one byte here and two in UTF-8, and no mark is written.
    QCOMPARE(text_encoding::encode(QStringLiteral("Ж"), kCp1251), QByteArray("\xC6"));
}

void TestTextEncoding::names() {
    QCOMPARE(text_encoding::name(kUtf8), QStringLiteral("UTF-8"));
    // The name does not tell whether there is a mark, so it cannot be used to get the full
    // TextEncoding back.
    QCOMPARE(text_encoding::name(kUtf8Bom), QStringLiteral("UTF-8"));
    QCOMPARE(text_encoding::name(kCp1251), QStringLiteral("Windows-1251"));
}

QTEST_APPLESS_MAIN(TestTextEncoding)
#include "test_text_encoding.moc"
