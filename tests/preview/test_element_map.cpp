// Which element of the page lies under a source offset, and back: the tree an HTML5 parser
// builds (the one the preview's engine builds), offsets as the editor counts them.

#include "core/cp1251.h"
#include "preview/element_map.h"

#include <QTest>

namespace {

// "|" marks the offset asked about, "^" where the found element's start tag begins; both are
// taken out of the text.
struct Marked {
    QString text;
    // Stays -1 when the text has no "|"; start does the same for "^".
    int query = -1;
    int start = -1;
};

// Takes out the earlier mark first, so each position is counted in text that no longer has marks
// before it. In "^<p>a|b</p>" the caret is found at 0 and removed, then the bar is found at 4, its
// offset in the clean text. Removing the bar first would give 5.
Marked unmark(QString text) {
    Marked m;
    for (;;) {
        const int bar = int(text.indexOf(QLatin1Char('|')));
        const int caret = int(text.indexOf(QLatin1Char('^')));
        if (bar < 0 && caret < 0)
            break;
        if (caret < 0 || (bar >= 0 && bar < caret)) {
            m.query = bar;
            text.remove(bar, 1);
        } else {
            m.start = caret;
            text.remove(caret, 1);
        }
    }
    m.text = text;
    return m;
}

// Writes the steps from the root down as child positions. The root has an empty path and so an
// empty text; "1.0" is the first element in the body, since the head takes position 0 even when it
// is only implied.
QString pathText(const QList<int>& path) {
    QStringList steps;
    for (int step : path)
        steps.append(QString::number(step));
    return steps.join(QLatin1Char('.'));
}

} // namespace

class ElementMapTest : public QObject {
    Q_OBJECT

private slots:
    void elementAtOffset_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("fromWindows1251");
        QTest::addColumn<QString>("path");

        QTest::newRow("nested") << "<html><body><div>^<p>a|b</p></div></body></html>" << false
                                << "1.0.0";
        QTest::newRow("implied html and body") << "<p>x</p>^<p>y|</p>" << false << "1.1";
        QTest::newRow("unclosed list items") << "<ul><li>one^<li>tw|o</ul>" << false << "1.0.1";
        QTest::newRow("unclosed paragraphs at the end") << "<p>a^<p>b|" << false << "1.1";
        QTest::newRow("tags inside a comment are no elements")
            << "<!-- <p>not</p> -->^<div>|x</div>" << false << "1.0";
        // The implied body starts where its first content does, so the expected start is the
        // offset of the div, 0.
        QTest::newRow("offset inside a comment in the body")
            << "^<div>a</div><!-- <p>n|ot</p> -->" << false << "1";
        QTest::newRow("tags inside a script are text")
            << "^<script>var s = '<p>|';</script><p>x</p>" << false << "0.0";
        QTest::newRow("after the script")
            << "<script>var s = '<p>';</script>^<p>|x</p>" << false << "1.0";
        QTest::newRow("end tag belongs to its element")
            << "<div>^<p>x</p|></div>" << false << "1.0.0";
        QTest::newRow("void element") << "<p>a^<im|g src=x>b</p>" << false << "1.0.0";
        QTest::newRow("after a void element") << "^<p>a<img src=x>|b</p>" << false << "1.0";
        QTest::newRow("quoted > in an attribute") << "^<DIV title='a>b'>|x</DIV>" << false << "1.0";
        // The parser moves the b in front of the table, so it is child 0 of the body although the
        // table comes first in the source. The moved text "x" does not count as a step.
        QTest::newRow("foster-parented out of a table")
            << "<table><tr><td>a</td></tr>x^<b>|b</b></table>" << false << "1.0";
        // Offsets count characters, not UTF-8 bytes: the h1 starts at 3 + 6 + 4 = 13, while in
        // bytes it would be 19.
        QTest::newRow("Cyrillic in UTF-8") << "<p>Привет</p>^<h1>Зд|есь</h1>" << false << "1.1";
        QTest::newRow("Cyrillic from Windows-1251")
            << "<p>Привет, мир</p>^<h2>Ещё о|дин</h2>" << true << "1.1";
        // A CR LF pair counts as two, as in the source, so the p starts at 7.
        QTest::newRow("CR LF line breaks") << "<div>\r\n^<p>\r\nте|кст</p>\r\n</div>\r\n"
                                           << false << "1.0.0";
        QTest::newRow("outside every tag") << "^<html>\r\n<head></head>\r\n|" << false << "";
    }

    void elementAtOffset() {
        QFETCH(QString, marked);
        QFETCH(bool, fromWindows1251);
        QFETCH(QString, path);
        Marked m = unmark(marked);
        // Sends the text through the code page and back, as for a file read in Windows-1251; the
        // offsets must still fit.
        if (fromWindows1251)
            m.text = cp1251::decode(cp1251::encode(m.text));
        const ElementMap map = ElementMap::build(m.text.toUtf8());
        const int index = map.elementAt(m.query);
        QVERIFY(index >= 0);
        QCOMPARE(pathText(map.pathOf(index)), path);
        QCOMPARE(map.element(index).start, qsizetype(m.start));
        // The path has to lead back to the same element, so a pick in the page and a caret in the
        // text agree.
        QCOMPARE(map.elementAtPath(map.pathOf(index)), index);
    }

    // Every element found again by its path; children inside their parents.
    void pathsRoundTrip() {
        // Mixes implied elements (tbody, tr), unclosed cells and list items, a template and
        // foreign SVG content, where positions are easiest to miscount.
        const ElementMap map = ElementMap::build(
            QStringLiteral("<!DOCTYPE html><title>т</title><table><td>1<td>2</table><ul><li>a"
                           "<li>b</ul><template><p>in</p></template><svg><circle/></svg>")
                .toUtf8());
        // Keeps the loop below from passing on an empty or nearly empty map.
        QVERIFY(map.size() > 10);
        for (int i = 0; i < map.size(); ++i) {
            QCOMPARE(map.elementAtPath(map.pathOf(i)), i);
            const ElementMap::Element& e = map.element(i);
            QVERIFY(e.start <= e.extentEnd);
            if (e.parent >= 0) {
                QVERIFY(map.element(e.parent).start <= e.start);
                QVERIFY(map.element(e.parent).extentEnd >= e.extentEnd);
            }
        }
        // The root has only a head and a body, so step 7 leads nowhere; a negative step is refused
        // as well.
        QCOMPARE(map.elementAtPath({7}), -1);
        QCOMPARE(map.elementAtPath({-1}), -1);
    }

    void emptyAndOutOfRange() {
        const ElementMap map = ElementMap::build(QByteArray());
        // The end of the text is a valid offset, so 0 is found even in an empty page, while 1 lies
        // past it.
        QCOMPARE(map.elementAt(0), 0); // the implied root
        QCOMPARE(map.elementAt(-1), -1);
        QCOMPARE(map.elementAt(1), -1);
        // A map that was never built has no root, so even offset 0 and the empty path give -1.
        QCOMPARE(ElementMap().elementAt(0), -1);
        QCOMPARE(ElementMap().elementAtPath({}), -1);
    }

    // Nesting far deeper than any recursion would survive on a small stack.
    void deepNesting() {
        QByteArray text;
        for (int i = 0; i < 5000; ++i)
            text += "<span>";
        const ElementMap map = ElementMap::build(text);
        // The text is plain ASCII, so its byte count serves as an offset; the last ">" belongs to
        // the innermost span.
        const int deepest = map.elementAt(text.size() - 1);
        // Full nesting would give 5001 steps, the body and 5000 spans; the test asks only for more
        // than 4000.
        QVERIFY(map.pathOf(deepest).size() > 4000);
    }
};

QTEST_GUILESS_MAIN(ElementMapTest)
#include "test_element_map.moc"
