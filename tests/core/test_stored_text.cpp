/*
 * Checks that text survives being turned into its stored form and back. Characters that
 * Windows-1251 holds are stored as they are, and others become one %XX for each of their UTF-8
 * bytes. A percent sign is escaped as %25 only where it would otherwise be read back as such a
 * form. The table fixes exact forms in both directions, and the random test looks for combinations
 * that break the round trip.
 */
#include "core/stored_text.h"

#include <QRandomGenerator>
#include <QTest>

class TestStoredText : public QObject {
    Q_OBJECT

private slots:
    void forms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << QStringLiteral("/home/u/site/index.html")
                               << QStringLiteral("/home/u/site/index.html");
        QTest::newRow("cyrillic") << QStringLiteral("/дом/сайт №1.html")
                                  << QStringLiteral("/дом/сайт №1.html");
        // None of these percent signs starts a form that decode would accept, so they stay bare
        // and the stored path remains readable.
        QTest::newRow("percent plain")
            << QStringLiteral("/a/100% b%20c%D0") << QStringLiteral("/a/100% b%20c%D0");
        QTest::newRow("cafe") << QStringLiteral("/x/café.html")
                              << QStringLiteral("/x/caf%C3%A9.html");
        QTest::newRow("emoji") << QString::fromUtf8("a\xF0\x9F\x98\x80")
                               << QStringLiteral("a%F0%9F%98%80");
        // The text itself contains what would be the stored form of é. Escaping its first percent
        // keeps decode from turning it into that letter.
        QTest::newRow("literal form")
            << QStringLiteral("/x/caf%C3%A9") << QStringLiteral("/x/caf%25C3%A9");
        // Left as it is, this text would decode to "%C3%A9", so the escape needs escaping too: %25
        // becomes %2525.
        QTest::newRow("literal escape")
            << QStringLiteral("%25C3%A9") << QStringLiteral("%2525C3%A9");
        QTest::newRow("zero width no-break space")
            << QStringLiteral("\uFEFFa") << QStringLiteral("%EF%BB%BFa");
        // A form of a character Windows-1251 holds is never written, so it stays as it is.
        QTest::newRow("form of cp1251 letter")
            << QStringLiteral("%D0%96") << QStringLiteral("%D0%96");
    }
    void forms() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(stored_text::encode(text), stored);
        QCOMPARE(stored_text::decode(stored), text);
    }

    // Any text built from the characters that matter reads back exactly.
    void randomRoundTrip() {
        // The percent sign, the digits and letters of likely forms, and characters inside and
        // outside Windows-1251. The surrogate pair must stay last, as the loop takes it from the
        // end.
        const QString alphabet =
            QStringLiteral("%25ACF9DE0a/éЖ€") + QString::fromUtf8("\xF0\x9F\x98\x80");
        // The fixed seed makes every run try the same texts, so a failure can be repeated.
        QRandomGenerator random(15);
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Gives 0 to 11 picks, so the empty text is tried as well.
            const int n = random.bounded(12);
            for (int k = 0; k < n; ++k) {
                const int at = random.bounded(int(alphabet.size()));
                // Hitting either half of the pair appends both halves, so a text never holds a
                // lone surrogate, which has no UTF-8 form.
                if (alphabet[at].isSurrogate())
                    text += alphabet.mid(alphabet.size() - 2, 2);
                else
                    text += alphabet[at];
            }
            QCOMPARE(stored_text::decode(stored_text::encode(text)), text);
        }
    }
};

QTEST_APPLESS_MAIN(TestStoredText)
#include "test_stored_text.moc"
