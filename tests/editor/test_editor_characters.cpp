// Which characters the editor keeps as themselves: Windows-1251's (others become "&#N;"), or all
// of them in a document stored as UTF-8.
#include "editor/code_editor.h"

#include <QApplication>
#include <QTest>

using editor_text::Characters;

// Puts one sample text into the editor through setEditorText, setSelectedText and loadText, then
// through the bare conversion functions, and compares the form that comes out for both character
// sets. The data slot supplies a set and its expected line to the slot that follows it. Declaring
// the enum as a metatype is what lets a test data column hold it.
Q_DECLARE_METATYPE(editor_text::Characters)

class TestEditorCharacters : public QObject {
    Q_OBJECT

private slots:
    void everyWayIn_data() {
        QTest::addColumn<Characters>("characters");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windows-1251")
            << Characters::Windows1251 << QStringLiteral("Ёж &#233;    &#128512; €");
        QTest::newRow("any") << Characters::Any << QString::fromUtf8("Ёж é    😀 €");
    }
    void everyWayIn() {
        QFETCH(Characters, characters);
        QFETCH(QString, expected);
        const QString text = QString::fromUtf8("Ёж é\t😀 €");
        CodeEditor e;
        e.setCharacters(characters);
        e.setEditorText(text);
        QCOMPARE(e.line(0), expected);
        e.clearLines();
        e.setSelectedText(text);
        QCOMPARE(e.line(0), expected);
        e.loadText(text + QStringLiteral("\r\n") + text);
        QCOMPARE(e.lineCount(), 2);
        QCOMPARE(e.line(1), expected);
        QCOMPARE(e.editorText(),
                 expected + QStringLiteral("\r\n") + expected + QStringLiteral("\r\n"));
        // A whole-text write of the same text changes nothing.
        const int steps = e.undoSteps();
        // In the Windows-1251 row the text written back already holds "&#233;", so its ampersand
        // must not be escaped a second time.
        e.setEditorText(e.editorText());
        QCOMPARE(e.undoSteps(), steps);
    }

    void formFunctionsAgree() {
        const QString text = QString::fromUtf8("a😀b\tc\rd");
        const QByteArray any = editor_text::editorForm(text, Characters::Any);
        // The literal is split after \x80 because the "b" that follows is a hex digit and would be
        // read as part of the escape.
        QCOMPARE(any, QByteArray("a\xF0\x9F\x98\x80"
                                 "b    c\r\nd"));
        QVERIFY(editor_text::isEditorForm(any.constData(), any.size(), Characters::Any));
        QVERIFY(!editor_text::isEditorForm(any.constData(), any.size(), Characters::Windows1251));
        // With no set given the form is the Windows-1251 one: the emoji's two UTF-16 units become
        // a single reference, 128512.
        const QByteArray narrow = editor_text::editorForm(text);
        QCOMPARE(narrow, QByteArray("a&#128512;b    c\r\nd"));
        QVERIFY(editor_text::isEditorForm(narrow.constData(), narrow.size()));
    }
};

QTEST_MAIN(TestEditorCharacters)
#include "test_editor_characters.moc"
