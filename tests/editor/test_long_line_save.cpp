// A very long line (a minified page) edited at its start, in its middle and at its end saves
// exactly the edited text: how the line is coloured and shown never reaches the saved bytes.
#include "core/cp1251.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QTest>

namespace {

HighlightSchemes& schemes() {
    static HighlightSchemes s;
    return s;
}

// A hundred kilobytes on one line (long enough for the long-line colouring): markup, quotes,
// comments, Russian text.
QString longLine() {
    QString line;
    for (int i = 0; line.size() < 100000; ++i)
        line += QStringLiteral("<div class=\"item%1\"><!-- блок %1 --><a href='http://x.ru/%1'>"
                               "Заголовок номер %1</a> var a%1='значение'; /* c */ </div>")
                    .arg(i);
    return line;
}

struct Edit {
    int at; // character offset; -1: the end of the line
    int erasedBefore;
    int erasedAfter;
    QString typed;
};

} // namespace

Q_DECLARE_METATYPE(QList<Edit>)

class TestLongLineSave : public QObject {
    Q_OBJECT

private slots:
    void savesExactlyTheEditedBytes_data() {
        QTest::addColumn<QList<Edit>>("edits");
        QTest::newRow("typed at the start") << QList<Edit>{{0, 0, 0, QStringLiteral("<p>")}};
        QTest::newRow("erased at the start") << QList<Edit>{{0, 0, 5, QString()}};
        QTest::newRow("typed in the middle: a quote opened")
            << QList<Edit>{{50001, 0, 0, QStringLiteral("\"ё")}};
        QTest::newRow("erased in the middle, both ways") << QList<Edit>{{50001, 3, 4, QString()}};
        QTest::newRow("typed at the end") << QList<Edit>{{-1, 0, 0, QStringLiteral("конец>")}};
        QTest::newRow("erased at the end") << QList<Edit>{{-1, 2, 0, QString()}};
        QTest::newRow("start, middle and end") << QList<Edit>{{0, 0, 1, QStringLiteral("x")},
                                                              {50001, 1, 1, QStringLiteral("<!--")},
                                                              {-1, 1, 0, QStringLiteral("-->")}};
    }
    void savesExactlyTheEditedBytes() {
        QFETCH(QList<Edit>, edits);
        CodeEditor editor;
        editor.resize(640, 480);
        editor.setHighlighter(&schemes().scheme(SchemeId::Html));
        editor.setUnderlineLinks(true);
        editor.show();
        QString expected = longLine();
        editor.loadLines(cp1251::encode(expected));
        editor.viewport()->repaint();
        for (const Edit& e : edits) {
            const int at = e.at < 0 ? int(expected.size()) : e.at;
            editor.setSelectionStart(at);
            for (int k = 0; k < e.erasedBefore; ++k)
                QTest::keyClick(&editor, Qt::Key_Backspace);
            for (int k = 0; k < e.erasedAfter; ++k)
                QTest::keyClick(&editor, Qt::Key_Delete);
            for (QChar c : e.typed)
                QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            expected =
                expected.left(at - e.erasedBefore) + e.typed + expected.mid(at + e.erasedAfter);
            // Coloured and shown after each edit, as typing does.
            editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
            editor.viewport()->repaint();
        }
        QCOMPARE(editor.lineCount(), 1);
        QCOMPARE(editor.saveLines(), cp1251::encode(expected) + "\r\n");
        QCOMPARE(editor.documentUtf8(), expected.toUtf8());
        QCOMPARE(editor.line(0), expected);
    }
};

QTEST_MAIN(TestLongLineSave)
#include "test_long_line_save.moc"
