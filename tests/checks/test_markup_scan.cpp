// Which parts of a page are its text: the runs the spelling checks and the typograph changes.
#include "checks/markup_scan.h"

#include <QTest>

namespace {

// The runs as "T:", "P:" or "A:" followed by their text, joined by "|".
QString runs(const QString& page) {
    // A fresh state stands for the start of a page, outside any tag.
    markup_scan::State state;
    QStringList out;
    // The offsets handed to the callback count UTF-16 code units, as QString does, so b and e can
    // index the page directly.
    markup_scan::scan(reinterpret_cast<const char16_t*>(page.utf16()), page.size(), state,
                      [&](qsizetype b, qsizetype e, markup_scan::Kind kind) {
                          // Runs made only of whitespace are dropped and the rest lose their outer
                          // spaces, so rows need not spell out the blanks around a tag.
                          const QString text = page.mid(b, e - b).trimmed();
                          if (text.isEmpty())
                              return;
                          const char* tag = kind == markup_scan::Kind::Text           ? "T:"
                                            : kind == markup_scan::Kind::Preformatted ? "P:"
                                                                                      : "A:";
                          out << QLatin1String(tag) + text;
                      });
    return out.join(QLatin1Char('|'));
}

// The same page scanned line by line from the kept state: the text seen, whitespace dropped.
QString textByLines(const QByteArray& utf8) {
    // The state lives outside the loop, so a tag, comment or script left open at a line's end is
    // still open on the next line. A state per line would read the second half of a comment as
    // text.
    markup_scan::State state;
    QString out;
    for (const QByteArray& line : utf8.split('\n')) {
        // split() removes the break, so it is put back: the scanner must see the same bytes as in
        // the whole page. The offsets in the callback belong to this line, not to the page.
        const QByteArray withBreak = line + '\n';
        markup_scan::scan(withBreak.constData(), withBreak.size(), state,
                          [&](qsizetype b, qsizetype e, markup_scan::Kind) {
                              out += QString::fromUtf8(withBreak.mid(b, e - b));
                          });
    }
    // Breaks and spaces both go, so a run cut in two at a line's end compares equal to the same
    // run seen whole.
    return out.simplified().remove(QLatin1Char(' '));
}

QString textWhole(const QByteArray& utf8) {
    markup_scan::State state;
    QString out;
    // The char overload reports byte offsets, hence the cut is made in the UTF-8 bytes and decoded
    // afterwards. A run that ended inside a multi-byte letter would decode to replacement
    // characters.
    markup_scan::scan(utf8.constData(), utf8.size(), state,
                      [&](qsizetype b, qsizetype e, markup_scan::Kind) {
                          out += QString::fromUtf8(utf8.mid(b, e - b));
                      });
    return out.simplified().remove(QLatin1Char(' '));
}

} // namespace

class MarkupScanTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs spans() once for each row here, pairing the two by the _data suffix.
    void spans_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << "Привет, мир"
                                    << "T:Привет, мир";
        QTest::newRow("tags are not text") << "<p class=\"x\">Один</p><b>два</b>"
                                           << "T:Один|T:два";
        QTest::newRow("attribute names and other values")
            << "<a href=\"http://x\" id=\"ошибко\">ссылка</a>"
            << "T:ссылка";
        // One row covers the three ways to write a value: double quotes, single quotes and none.
        QTest::newRow("alt, title and placeholder values are text")
            << "<img alt=\"кортинка\" src=\"a.png\"><input placeholder='имя' title=Заголовок>"
            << "A:кортинка|A:имя|A:Заголовок";
        QTest::newRow("comments") << "до<!-- коментарий -->после"
                                  << "T:до|T:после";
        QTest::newRow("script") << "<script>var ошибко = \"<b>\";</script>текст"
                                << "T:текст";
        QTest::newRow("style") << "<STYLE>p { colr: red }</STYLE>текст"
                               << "T:текст";
        QTest::newRow("php block") << "до<?php echo \"ошибко\"; ?>после"
                                   << "T:до|T:после";
        // The PHP block splits the value into two attribute runs, and the scan returns to the
        // value after it, not to plain text.
        QTest::newRow("php inside an attribute value") << "<img alt=\"один <?= $x ?> два\">"
                                                       << "A:один|A:два";
        QTest::newRow("doctype") << "<!DOCTYPE html>текст"
                                 << "T:текст";
        QTest::newRow("pre and code") << "<pre>код</pre><code>x</code>ещё"
                                      << "P:код|P:x|T:ещё";
        // The sign belongs to neither run, and what follows it is still read as text rather than
        // as a tag.
        QTest::newRow("a lone less-than sign") << "a < b"
                                               << "T:a|T:b";
        QTest::newRow("greater-than inside a quoted value") << "<a title=\"a>b\">текст</a>"
                                                            << "A:a>b|T:текст";
        QTest::newRow("an entity stays in the text") << "Tom&amp;Jerry"
                                                     << "T:Tom&amp;Jerry";
    }
    void spans() {
        QFETCH(QString, page);
        QFETCH(QString, expected);
        QCOMPARE(runs(page), expected);
    }

    // The page puts line breaks in the awkward places: within a start tag, a quoted value, a
    // comment, a script and a PHP block.
    void lineByLineSeesTheSameText() {
        const QByteArray page = "<html>\n<head><title>Заголовок</title>\n<style>\np{}\n</style>\n"
                                "<script\ntype=\"x\">\nif (a<b) {}\n</script>\n</head>\n<body "
                                "class=\"a\"\nid=b>\n<!-- много\nстрок -->\n<p title=\"две\n"
                                "строки\">Текст <?php\n echo 1;\n?> дальше</p>\n</body>\n";
        QCOMPARE(textByLines(page), textWhole(page));
        // The literal is needed besides the comparison above, since two scans that both found
        // nothing would also agree.
        QCOMPARE(textWhole(page), QStringLiteral("ЗаголовокдвестрокиТекстдальше"));
    }
};

QTEST_APPLESS_MAIN(MarkupScanTest)
#include "test_markup_scan.moc"
