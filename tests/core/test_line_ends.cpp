// Line-end detection over pieces, and the editor form written back in the file's convention.

#include "core/line_ends.h"

#include <QTest>

using line_ends::LineEnd;
// QtTest can carry a custom type in a data column only through the meta-type system; the macro
// belongs at global scope, outside any namespace.
Q_DECLARE_METATYPE(LineEnd)

class TestLineEnds : public QObject {
    Q_OBJECT

private slots:
    void detects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LineEnd>("expected");
        QTest::addColumn<bool>("finalBreak");
        // With no break at all there is nothing to count, so empty input and a single line both
        // give CR LF as the default, with no final break.
        QTest::newRow("empty") << QByteArray() << LineEnd::CrLf << false;
        QTest::newRow("one line") << QByteArray("abc") << LineEnd::CrLf << false;
        QTest::newRow("lf") << QByteArray("a\nb\n") << LineEnd::Lf << true;
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << LineEnd::CrLf << true;
        QTest::newRow("cr") << QByteArray("a\rb\r") << LineEnd::Cr << true;
        // Two LF against one CR LF, so LF wins. The text ends in "d", so the final break is false
        // even though breaks were found.
        QTest::newRow("mixed, lf most") << QByteArray("a\nb\nc\r\nd") << LineEnd::Lf << false;
        QTest::newRow("mixed, crlf most") << QByteArray("a\r\nb\r\nc\n") << LineEnd::CrLf << true;
        QTest::newRow("tie keeps crlf") << QByteArray("a\r\nb\n") << LineEnd::CrLf << true;
        // Read from the left this is LF, CR LF, CR, CR: one, one and two, so CR wins. The CR
        // before the second LF belongs to that LF and must not be counted alone.
        QTest::newRow("lf cr lf is one of each") << QByteArray("\n\r\n\r\r") << LineEnd::Cr << true;
    }
    void detects() {
        QFETCH(QByteArray, bytes);
        QFETCH(LineEnd, expected);
        QFETCH(bool, finalBreak);
        // Whole, and split at every place (a CR LF across two pieces counts once).
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            // A fresh counter for each cut. At the first and last cut one piece is empty, so
            // feeding nothing must change neither the counts nor the state of a pending CR.
            line_ends::Counter c;
            c.feed(QByteArrayView(bytes).first(cut));
            c.feed(QByteArrayView(bytes).sliced(cut));
            // There is no finishing call: in "a\rb\r" the last CR could still be the first half of
            // a CR LF, yet the result must already count it.
            QCOMPARE(c.result(), expected);
            QCOMPARE(c.endsWithBreak(), finalBreak);
        }
    }

    void writesBack_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::addColumn<bool>("finalBreak");
        QTest::addColumn<QByteArray>("expected");
        // The form in each row uses CR LF and ends with a break, whatever the file had; the other
        // two columns say how to turn it back.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << LineEnd::CrLf << true
                              << QByteArray("a\r\nb\r\n");
        QTest::newRow("lf") << QByteArray("a\r\nb\r\n") << LineEnd::Lf << true
                            << QByteArray("a\nb\n");
        QTest::newRow("cr") << QByteArray("a\r\n\r\nb\r\n") << LineEnd::Cr << true
                            << QByteArray("a\r\rb\r");
        // A false final break drops the last CR LF of the form: "a\r\nb\r\n" becomes "a\nb", not
        // "a\nb\n".
        QTest::newRow("no final break")
            << QByteArray("a\r\nb\r\n") << LineEnd::Lf << false << QByteArray("a\nb");
        // The form of an empty file is a lone break; dropping it leaves zero bytes.
        QTest::newRow("empty file") << QByteArray("\r\n") << LineEnd::Lf << false << QByteArray();
        QTest::newRow("utf-8 bytes untouched")
            << QByteArray("\xD0\xB4\r\n\xF0\x9F\x98\x80\r\n") << LineEnd::Lf << true
            << QByteArray("\xD0\xB4\n\xF0\x9F\x98\x80\n");
    }
    void writesBack() {
        QFETCH(QByteArray, form);
        QFETCH(LineEnd, lineEnd);
        QFETCH(bool, finalBreak);
        QFETCH(QByteArray, expected);
        // The bytes are rewritten in place, so the same variable is input and result.
        line_ends::toFileForm(form, lineEnd, finalBreak);
        QCOMPARE(form, expected);
    }

    void names() {
        QCOMPARE(line_ends::name(LineEnd::Lf), QStringLiteral("LF"));
        QCOMPARE(line_ends::name(LineEnd::CrLf), QStringLiteral("CR LF"));
        QCOMPARE(line_ends::name(LineEnd::Cr), QStringLiteral("CR"));
    }
};

QTEST_GUILESS_MAIN(TestLineEnds)
#include "test_line_ends.moc"
