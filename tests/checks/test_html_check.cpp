// The HTML check: what it reports on small pages, where, and that PHP is skipped.
#include "checks/html_check.h"
#include "checks/tidy_messages.h"

#include <QTest>

namespace {

const QByteArray kHead = "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n";

// Returns the first message with this key, or null if there is none. The pointer leads into the
// caller's vector, which must stay alive and unchanged while it is used.
const html_check::Message* find(const std::vector<html_check::Message>& messages,
                                const QString& key) {
    for (const auto& m : messages) {
        if (m.key == key)
            return &m;
    }
    return nullptr;
}

// Lists the findings for a failure text, for example "MISSING_ENDTAG_FOR@7:1", so a failed check
// shows what was reported instead.
QString keys(const std::vector<html_check::Message>& messages) {
    QStringList out;
    for (const auto& m : messages)
        out << QStringLiteral("%1@%2:%3").arg(m.key).arg(m.line).arg(m.column);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Feeds small pages to html_check::check() and looks findings up by key, so other messages on the
// same page do not disturb a test. The helpers around it, PHP blanking and message formatting, are
// also tested on their own.
class HtmlCheckTest : public QObject {
    Q_OBJECT

private slots:
    void findings_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        // The body starts on line 7.
        QTest::newRow("unclosed element")
            << QByteArray("<div>\n<p>текст</p>\n</body>\n</html>\n") << "MISSING_ENDTAG_FOR" << 7
            << 1 << false << "нет </div>";
        QTest::newRow("stray end tag")
            << QByteArray("<p>текст</p>\n  </span>\n</body>\n</html>\n") << "DISCARDING_UNEXPECTED"
            << 8 << 3 << false << "отброшен неожиданный </span>";
        QTest::newRow("unknown attribute")
            << QByteArray("<p colr=\"red\">текст</p>\n</body>\n</html>\n")
            << "PROPRIETARY_ATTRIBUTE" << 7 << 1 << false << "<p>: нестандартный атрибут «colr»";
        // The second use of the id is the one reported, so the line is 8 and not 7.
        QTest::newRow("duplicate id")
            << QByteArray("<p id=\"a\">1</p>\n<p id=\"a\">2</p>\n</body>\n</html>\n")
            << "ANCHOR_NOT_UNIQUE" << 8 << 1 << false << "<p>: якорь «a» уже определён";
        QTest::newRow("unknown element")
            << QByteArray("<blah>текст</blah>\n</body>\n</html>\n") << "UNKNOWN_ELEMENT" << 7 << 1
            << true << "<blah>: неизвестный элемент";
    }
    void findings() {
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(bool, error);
        QFETCH(QString, text);
        const auto messages = html_check::check(kHead + body);
        const html_check::Message* m = find(messages, key);
        QVERIFY2(m, qPrintable(keys(messages)));
        QCOMPARE(m->line, line);
        QCOMPARE(m->column, column);
        // The table only separates errors from the rest, so false stands for any other severity.
        QCOMPARE(m->severity == html_check::Severity::Error, error);
        QCOMPARE(m->text, text);
    }

    void cleanPageHasNoFindings() {
        const auto messages = html_check::check(kHead + "<p>текст</p>\n</body>\n</html>\n");
        QVERIFY2(messages.empty(), qPrintable(keys(messages)));
    }

    void phpBlocksAreSkipped() {
        const QByteArray page = kHead + "<?php if ($a) { ?>\n<p class=\"<?= $c ?>\">текст</p>\n"
                                        "<?php } echo '</div>'; ?>\n<div>\n</body>\n</html>\n";
        const auto messages = html_check::check(page);
        // The real unclosed <div> on line 10 is found; nothing from the PHP lines 7 to 9.
        QVERIFY2(find(messages, QStringLiteral("MISSING_ENDTAG_FOR")), qPrintable(keys(messages)));
        for (const auto& m : messages)
            QVERIFY2(m.line >= 10, qPrintable(keys(messages)));
    }

    void phpBlankingKeepsLinesAndColumns() {
        // Blanking works by characters, not bytes: "<?php ё" has 7 characters in 8 bytes of UTF-8
        // and becomes 7 spaces. The line break inside the block is kept, and <?xml?> is left alone
        // because it is not PHP. A block without an end is blanked to the end of the page, 15
        // characters in the last example.
        const QByteArray page = "a<?php ё\r\n x ?>b<?xml?>c<?= 1 ?>";
        const QByteArray blank = html_check::blankPhp(page);
        QCOMPARE(blank, QByteArray("a       \r\n     b<?xml?>c        "));
        QCOMPARE(html_check::blankPhp("нет php"), QByteArray("нет php"));
        QCOMPARE(html_check::blankPhp("<?php без конца"), QByteArray("               "));
    }

    void untranslatedMessagesKeepTheCheckersText() {
        // The XHTML-only case message has no Russian text.
        QVERIFY(tidy_messages::russianFormat("ATTR_VALUE_NOT_LCASE").isEmpty());
        QVERIFY(tidy_messages::russianFormat(nullptr).isEmpty());
        // A lower bound, so adding translations does not break the test while losing many of them
        // does.
        QVERIFY(tidy_messages::translatedCount() >= 40);
    }

    void fill_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("strings") << "%s и %s" << QStringList{"a", "b"} << "a и b";
        // The arguments arrive as finished text, so the width and base in "%04X" are not applied:
        // "3" stays "3" and does not become "0003".
        QTest::newRow("numbers") << "%d-%u-%04X" << QStringList{"1", "2", "3"} << "1-2-3";
        QTest::newRow("percent") << "100%% %s" << QStringList{"x"} << "100% x";
        // A placeholder without an argument stays as it is, so a list that is too short shows in
        // the message and is not read past its end.
        QTest::newRow("missing argument") << "%s %s" << QStringList{"x"} << "x %s";
        QTest::newRow("trailing percent") << "a%" << QStringList{} << "a%";
    }
    void fill() {
        QFETCH(QString, format);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(tidy_messages::fill(format, arguments), expected);
    }

    void cancelledCheckStops() {
        // The flag is set before the call. The unclosed <div> would otherwise give a finding, as
        // the table above shows, so an empty result means that the check stopped.
        std::atomic_bool cancel{true};
        QVERIFY(html_check::check(kHead + "<div>\n", &cancel).empty());
    }

    void anyBytesAreChecked() {
        // Broken UTF-8, NULs and an empty page end normally.
        QVERIFY(html_check::check(QByteArray()).size() < 10);
        // The length is given because the literal contains a NUL, at which QByteArray would
        // otherwise end the text. The last byte starts a UTF-8 character that never comes. There
        // is nothing to compare: the test passes if the call returns.
        html_check::check(QByteArray("\xff\xfe<\0p>\xc3", 7));
    }
};

// The check uses neither widgets nor an event loop, so no application object is created.
QTEST_APPLESS_MAIN(HtmlCheckTest)
#include "test_html_check.moc"
