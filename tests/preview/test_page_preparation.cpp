// What the live preview hands to its view: the page in the document's encoding, its base, and
// a page too large for one address written in by a script.

#include "core/cp1251.h"
#include "preview/page_preparation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using text_encoding::Encoding;
using text_encoding::TextEncoding;

class PagePreparationTest : public QObject {
    Q_OBJECT

private slots:
    void windows1251DocumentGoesAsItsBytes() {
        // The editor's bytes hold no break after the last line; the file's lines all end in one.
        const QString text = QStringLiteral("<h1>Привет</h1>");
        // A default TextEncoding is expected to mean windows-1251, and the text is passed without
        // a final break so that the CR LF in the expected bytes has to come from prepare.
        const PreparedPage p = page_preparation::prepare(text.toUtf8(), TextEncoding{},
                                                         QUrl(QStringLiteral("file:///a/b.html")));
        QCOMPARE(p.page.charset, QByteArray("windows-1251"));
        QCOMPARE(p.page.bytes, cp1251::encode(text + QStringLiteral("\r\n")));
        QVERIFY(p.page.writeScripts.isEmpty());
        QCOMPARE(p.page.base, QUrl(QStringLiteral("file:///a/b.html")));
        // Offset 5 is past the four characters of "<h1>", so it falls in the heading. The source
        // has no html, head or body tags, yet the path counts them: 1 is the body after the head,
        // 0 its first child.
        QCOMPARE(p.map.pathOf(p.map.elementAt(5)), QList<int>({1, 0}));
    }

    void utf8DocumentGoesAsUtf8() {
        const QString text = QStringLiteral("<p>日本 Привет</p>\r\n");
        const PreparedPage p =
            page_preparation::prepare(text.toUtf8(), TextEncoding{Encoding::Utf8, false}, QUrl());
        QCOMPARE(p.page.charset, QByteArray("utf-8"));
        QCOMPARE(p.page.bytes, text.toUtf8());
    }

    void largePageIsWrittenByScripts() {
        // Quotes, a backslash, a closing script tag, U+2028 and a surrogate pair can each break a
        // script literal that is badly escaped. The last two also lie outside windows-1251.
        QString text = QStringLiteral("<p>\"кавычки\" и \\ и </script> \u2028 \U0001F600</p>\r\n");
        while (text.size() < 3 * page_preparation::kWritePiece)
            text += text;
        // The limit of 100 is far below the length of the text, which forces the page into
        // scripts.
        const PreparedPage p =
            page_preparation::prepare(text.toUtf8(), TextEncoding{}, QUrl(), 100);
        QVERIFY(p.page.bytes.isEmpty());
        QCOMPARE(p.page.charset, QByteArray("windows-1251"));
        QVERIFY(p.page.writeScripts.size() >= 3);
        QVERIFY(p.page.writeScripts.front().startsWith(QStringLiteral("document.open();")));
        QVERIFY(p.page.writeScripts.back().endsWith(QStringLiteral("document.close();")));
        // The pieces put together are the text, no character split.
        QString back;
        const QString write = QStringLiteral("document.write(");
        for (const QString& script : p.page.writeScripts) {
            const qsizetype from = script.indexOf(write) + write.size();
            // A negative start counts from the end. The last script is searched from just before
            // its 17-character close call, since otherwise that call's own ");" would be found.
            const qsizetype to = script.lastIndexOf(
                QStringLiteral(");"), script.endsWith(QStringLiteral("close();"))
                                          ? -QStringLiteral("document.close();").size() - 1
                                          : -1);
            // QJsonDocument takes an array or object at the top level, so the literal is wrapped
            // in brackets.
            const QJsonDocument piece = QJsonDocument::fromJson(
                QStringLiteral("[%1]").arg(script.mid(from, to - from)).toUtf8());
            QVERIFY(!piece.isNull());
            back += piece.array().at(0).toString();
        }
        QCOMPARE(back, text);
    }

    void addressLengthCountsEscapes() {
        QCOMPARE(page_preparation::addressLength("aZ0-._~"), qsizetype(7));
        QCOMPARE(page_preparation::addressLength("< >"), qsizetype(9));
        // The letter is two bytes in UTF-8 and each becomes a three-character escape, hence 6.
        QCOMPARE(page_preparation::addressLength("\xD0\x9F"), qsizetype(6));
    }

    void baseIsTheDocumentOrTheProgramFolder() {
        QCOMPARE(page_preparation::baseFor(QStringLiteral("/site/pages/index.html"),
                                           QStringLiteral("/prog")),
                 QUrl(QStringLiteral("file:///site/pages/index.html")));
        // The trailing slash matters: without it, resolving a relative address would replace
        // "prog" instead of going below it.
        const QUrl untitled = page_preparation::baseFor(QString(), QStringLiteral("/prog/"));
        QCOMPARE(untitled, QUrl(QStringLiteral("file:///prog/")));
        QCOMPARE(untitled.resolved(QUrl(QStringLiteral("img/a.png"))),
                 QUrl(QStringLiteral("file:///prog/img/a.png")));
    }

    void followScriptNamesThePath() {
        const QString script = page_preparation::followScript({1, 0, 3});
        QVERIFY(script.contains(QStringLiteral("([1,0,3])")));
        QVERIFY(script.contains(QStringLiteral("scrollIntoView")));
    }
};

QTEST_GUILESS_MAIN(PagePreparationTest)
#include "test_page_preparation.moc"
