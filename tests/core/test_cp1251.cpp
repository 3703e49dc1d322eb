/*
 * Checks the conversion between Windows-1251 bytes and UTF-16 text in both directions, together
 * with the numeric references used for characters the encoding lacks. One test sends all 256 bytes
 * there and back, and the others take their cases from tables. Text that does not fit gets
 * question marks and a cleared flag from the encoder, while turning it into references first makes
 * the same text encode without loss. Surrogates get special care, since a pair is one character
 * and a lone half still needs a result.
 */
#include "core/cp1251.h"
#include "strings/cp1251_table.h"

#include <QTest>

#include <algorithm>

class TestCp1251 : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void knownBytes_data();
    void knownBytes();
    void unrepresentable_data();
    void unrepresentable();
    void characterReferences_data();
    void characterReferences();
};

// Decoding must give each byte its own character; if two bytes shared one, encoding could not
// restore both.
void TestCp1251::everyByteRoundTrips() {
    QByteArray all(256, Qt::Uninitialized);
    // The counter is an int because a char could not reach 256.
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString text = cp1251::decode(all);
    QCOMPARE(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // One byte gives exactly one code unit, so index b in the text still means byte b.
        QCOMPARE(text[b].unicode(), cp1251::kToUnicode[b]);
        QVERIFY2(cp1251::isRepresentable(text[b]), qPrintable(QString::number(b)));
    }
    // Starts as the opposite of what is expected, so the check below proves that the encoder set
    // it.
    bool lossless = false;
    QCOMPARE(cp1251::encode(text, &lossless), all);
    QVERIFY(lossless);
    QCOMPARE(cp1251::toCharacterReferences(text), text);
}

void TestCp1251::knownBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("a=1 [B]") << QStringLiteral("a=1 [B]");
    // The lengths are given because the zero byte would otherwise end both literals after "a".
    QTest::newRow("nul") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\u0000b", 3);
    // The byte has no character assigned, yet it maps to the control code of the same number and
    // so survives the round trip.
    QTest::newRow("unassigned 0x98") << QByteArray("\x98") << QStringLiteral("\u0098");
    QTest::newRow("euro 0x88") << QByteArray("\x88") << QStringLiteral("€");
    QTest::newRow("user name") << QByteArray("\xCF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFC")
                               << QStringLiteral("Пользователь");
    QTest::newRow("yo, number sign, nbsp")
        << QByteArray("\xA8\xB8\xB9\xA0") << QStringLiteral("Ёё№\u00A0");
    QTest::newRow("Ukrainian, Serbian")
        << QByteArray("\xAA\xBA\xAF\xBF\xA5\xB4\x8A\x9A") << QStringLiteral("ЄєЇїҐґЉљ");
}

void TestCp1251::knownBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(cp1251::decode(bytes), text);
    bool lossless = false;
    QCOMPARE(cp1251::encode(text, &lossless), bytes);
    QVERIFY(lossless);
}

void TestCp1251::unrepresentable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Latin e acute") << QStringLiteral("caf\u00E9") << QByteArray("caf?");
    QTest::newRow("CJK") << QStringLiteral("a日本b") << QByteArray("a??b");
    // One character outside the BMP is one '?', not one per code unit.
    QTest::newRow("emoji") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    // The literal is in two pieces because the "a" would otherwise be read as one more hex digit
    // of the escape.
    QTest::newRow("lone high surrogate") << QString::fromUtf16(u"\xD83D"
                                                               u"a",
                                                               2)
                                         << QByteArray("?a");
    // Two low halves form no pair, so each gets its own question mark.
    QTest::newRow("lone low surrogate") << QString::fromUtf16(u"\xDE00"
                                                              u"\xDE00",
                                                              2)
                                        << QByteArray("??");
}

void TestCp1251::unrepresentable() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    bool lossless = true;
    QCOMPARE(cp1251::encode(text, &lossless), bytes);
    QVERIFY(!lossless);
    // The flag is optional, and leaving it out does not alter the bytes.
    QCOMPARE(cp1251::encode(text), bytes);
    // Looks at single code units, so an emoji counts through its surrogate halves, neither of
    // which can be represented.
    QVERIFY(std::any_of(text.cbegin(), text.cend(),
                        [](QChar c) { return !cp1251::isRepresentable(c); }));
}

void TestCp1251::characterReferences_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A reference already in the text stays as it is; its ampersand is not escaped again.
    QTest::newRow("all representable")
        << QStringLiteral("Привет, €\u0098 &#233;") << QStringLiteral("Привет, €\u0098 &#233;");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("Latin") << QStringLiteral("caf\u00E9!") << QStringLiteral("caf&#233;!");
    QTest::newRow("mixed") << QStringLiteral("Мир 世界") << QStringLiteral("Мир &#19990;&#30028;");
    // The pair D83D DE00 is joined before it is written: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600,
    // which is 128512. Two references, one for each half, would be wrong.
    QTest::newRow("outside the BMP")
        << QStringLiteral("a\U0001F600b") << QStringLiteral("a&#128512;b");
    // A half without its partner is written by its own value, D83D being 55357, and the letter
    // after it is not swallowed.
    QTest::newRow("lone high surrogate") << QString::fromUtf16(u"\xD83D"
                                                               u"a",
                                                               2)
                                         << QStringLiteral("&#55357;a");
    // Nothing follows the high half, so the search for its partner must stop at the end of the
    // text.
    QTest::newRow("high surrogate at the end")
        << QString::fromUtf16(u"a\xD83D", 2) << QStringLiteral("a&#55357;");
    QTest::newRow("lone low surrogate") << QString::fromUtf16(u"\xDE00"
                                                              u"b",
                                                              2)
                                        << QStringLiteral("&#56832;b");
    // A low half followed by a high one is not a pair, so the order yields two separate
    // references.
    QTest::newRow("reversed pair")
        << QString::fromUtf16(u"\xDE00\xD83D", 2) << QStringLiteral("&#56832;&#55357;");
}

void TestCp1251::characterReferences() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = cp1251::toCharacterReferences(text);
    QCOMPARE(result, expected);
    bool lossless = false;
    // References consist of ASCII characters only, so the result must always fit the encoding,
    // even where the input did not.
    cp1251::encode(result, &lossless);
    QVERIFY(lossless);
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "test_cp1251.moc"
