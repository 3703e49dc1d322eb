// Text fields that ignore a clipboard with nothing in it and still paste ordinary text.

#include "editor/paste_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

// Sets the clipboard, calls paste() on both guarded editors and compares their text. An empty
// clipboard must leave the old text alone, and ordinary text must still arrive.
class PasteGuardTest : public QObject {
    Q_OBJECT

private slots:
    void emptyClipboardPastesNothing() {
        PasteGuardedTextEdit rich;
        PasteGuardedPlainTextEdit plain;
        rich.setPlainText(QStringLiteral("note"));
        plain.setPlainText(QStringLiteral("words"));
        // A new QMimeData has no formats at all, which makes the clipboard hold nothing. The
        // clipboard takes ownership of it.
        QApplication::clipboard()->setMimeData(new QMimeData);
        rich.paste();
        plain.paste();
        QCOMPARE(rich.toPlainText(), QStringLiteral("note"));
        QCOMPARE(plain.toPlainText(), QStringLiteral("words"));
        // The check must accept a null pointer as well as an object with no formats, and answer
        // false for both.
        QVERIFY(!holdsSomethingToPaste(nullptr));
        QVERIFY(!holdsSomethingToPaste(QApplication::clipboard()->mimeData()));
    }

    void textOnTheClipboardIsPasted() {
        PasteGuardedTextEdit rich;
        PasteGuardedPlainTextEdit plain;
        // Cyrillic text also shows that nothing beyond ASCII is lost on the way.
        QApplication::clipboard()->setText(QStringLiteral("Текст"));
        rich.paste();
        plain.paste();
        QCOMPARE(rich.toPlainText(), QStringLiteral("Текст"));
        QCOMPARE(plain.toPlainText(), QStringLiteral("Текст"));
    }
};

QTEST_MAIN(PasteGuardTest)
#include "test_paste_guard.moc"
