// The typograph: each rule, both encodings, named references, markup left alone, idempotence.
#include "checks/typograph.h"

#include <QTest>

namespace {

// Writes the results as plain characters. The encoding flag can be switched off to show that these
// rules do not depend on it.
QString characters(const QString& text, bool windows1251 = true) {
    return typograph::apply(text, {.namedReferences = false, .windows1251 = windows1251});
}
// Writes the results as named HTML references, such as &nbsp; for a no-break space.
QString named(const QString& text) {
    return typograph::apply(text, {.namedReferences = true, .windows1251 = true});
}

} // namespace

class TypographTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the input, then the result in characters, then the result in named
    // references.
    void rules_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("afterNamed");
        QTest::newRow("quotes") << "Он сказал \"да\"."
                                << "Он\u00A0сказал «да»."
                                << "Он&nbsp;сказал &laquo;да&raquo;.";
        // The level of nesting picks the pair: «» outside, „“ inside. The third quote opens no new
        // level but closes the inner one.
        QTest::newRow("quotes inside quotes")
            << "\"Книга \"Война и мир\" здесь\""
            << "«Книга „Война и\u00A0мир“ здесь»"
            << "&laquo;Книга &bdquo;Война и&nbsp;мир&ldquo; здесь&raquo;";
        // Only the space before the dash becomes a no-break one, so a line may end after the dash
        // but not begin with it.
        QTest::newRow("dash between spaces") << "Москва - столица"
                                             << "Москва\u00A0— столица"
                                             << "Москва&nbsp;&mdash; столица";
        // Between digits the hyphen becomes an en dash without spaces, whereas between letters, as
        // in the next row, it stays.
        QTest::newRow("hyphen between digits") << "1941-1945"
                                               << "1941–1945"
                                               << "1941&ndash;1945";
        QTest::newRow("hyphen in a word stays") << "кто-нибудь"
                                                << "кто-нибудь"
                                                << "кто-нибудь";
        QTest::newRow("ellipsis") << "Итак..."
                                  << "Итак…"
                                  << "Итак&hellip;";
        QTest::newRow("signs") << "(c) 2024 Фирма(R) Товар(tm)"
                               << "© 2024 Фирма® Товар™"
                               << "&copy; 2024 Фирма&reg; Товар&trade;";
        // A short word is tied to the one after it, and a chain of them is tied link by link.
        // "доме" is long enough to be left alone.
        QTest::newRow("short words") << "Я и ты в доме"
                                     << "Я\u00A0и\u00A0ты\u00A0в\u00A0доме"
                                     << "Я&nbsp;и&nbsp;ты&nbsp;в&nbsp;доме";
        QTest::newRow("number sign and section") << "№ 5, § 3"
                                                 << "№\u00A05, §\u00A03"
                                                 << "№&nbsp;5, §&nbsp;3";
        QTest::newRow("number and unit") << "Вес 10 кг, скидка 5 %"
                                         << "Вес 10\u00A0кг, скидка 5\u00A0%"
                                         << "Вес 10&nbsp;кг, скидка 5&nbsp;%";
        // The no-break space depends on a known unit after the number, not on the number alone.
        QTest::newRow("number and other word") << "10 мест"
                                               << "10 мест"
                                               << "10 мест";
        // The title stays as it is, dash and all, although the scanner reports title values as
        // text: the typograph changes only text between tags.
        QTest::newRow("markup untouched") << "<a href=\"a-b\" title=\"x - y\">\"да\"</a>"
                                          << "<a href=\"a-b\" title=\"x - y\">«да»</a>"
                                          << "<a href=\"a-b\" title=\"x - y\">&laquo;да&raquo;</a>";
        QTest::newRow("scripts, styles, comments, pre and code untouched")
            << "<script>a = \"x\" - 1...</script><style>a{b:\"c\"}</style><!-- \"x\" - y -->"
               "<pre>\"x\" - y</pre><code>a - b</code><?php echo \"x\" ?>"
            << "<script>a = \"x\" - 1...</script><style>a{b:\"c\"}</style><!-- \"x\" - y -->"
               "<pre>\"x\" - y</pre><code>a - b</code><?php echo \"x\" ?>"
            << "<script>a = \"x\" - 1...</script><style>a{b:\"c\"}</style><!-- \"x\" - y -->"
               "<pre>\"x\" - y</pre><code>a - b</code><?php echo \"x\" ?>";
        // A quote must find its direction across a tag, since its direct neighbour here is "<b>"
        // or "</b>" and not a letter.
        QTest::newRow("quotes around a tag") << "<p>\"<b>да</b>\"</p>"
                                             << "<p>«<b>да</b>»</p>"
                                             << "<p>&laquo;<b>да</b>&raquo;</p>";
        QTest::newRow("entities stay") << "Tom &amp; Jerry"
                                       << "Tom &amp; Jerry"
                                       << "Tom &amp; Jerry";
    }
    void rules() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, afterNamed);
        QCOMPARE(characters(before), after);
        // Same result without the Windows-1251 limit, because that encoding has every character
        // these rules produce.
        QCOMPARE(characters(before, false), after);
        QCOMPARE(named(before), afterNamed);
        // Twice is once.
        QCOMPARE(characters(after), after);
        // Feeding a result back in must change nothing, so the command can be repeated on a page.
        QCOMPARE(named(afterNamed), afterNamed);
        // The two forms do not turn into each other either: named mode leaves ready characters as
        // they are, and character mode leaves references.
        QCOMPARE(named(after), after);
        QCOMPARE(characters(afterNamed), afterNamed);
    }

    void onlyTheRangeChanges() {
        const QString page = QStringLiteral("\"a\" <b title=\"t\">\"b\" - c</b>");
        // The range starts at 17, the quote right after the tag, and runs to the end of the page.
        const qsizetype from = page.indexOf(QStringLiteral("\"b\""));
        // Only the changed range comes back, not the page around it. Empty options give
        // characters, not references.
        QCOMPARE(typograph::apply(page, from, page.size(), {}), QStringLiteral("«b»\u00A0— c</b>"));
        // A range that starts inside a tag knows it is in one.
        const qsizetype inTag = page.indexOf(QStringLiteral("title"));
        QCOMPARE(typograph::apply(page, inTag, page.size(), {}),
                 QStringLiteral("title=\"t\">«b»\u00A0— c</b>"));
    }

    void anyTextEnds() {
        // There is nothing to compare: the test passes when every call returns. The inputs are
        // patterns broken off halfway, such as a reference without digits or a sign without its
        // bracket.
        for (const char* text : {"", "\"", "&", "&#;", "&#xZZ;", "(t", "...", "- -", "<", "\"<\""})
            typograph::apply(QString::fromUtf8(text), {});
    }
};

QTEST_APPLESS_MAIN(TypographTest)
#include "test_typograph.moc"
