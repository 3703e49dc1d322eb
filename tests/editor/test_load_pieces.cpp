// Loading a text in pieces: wherever the pieces are cut, the editor ends up with the same text
// as a whole-text write; a failed load puts the previous text back.
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Piece = CodeEditor::Piece;

// Feeds text cut at the given positions (ascending); fails after `failAfter` pieces when >= 0.
auto piecesOf(const QString& text, QList<int> cuts, int failAfter = -1) {
    // The end of the text becomes the last cut, so an empty cut list still gives one piece.
    // "ab\r\ncd" cut at 3 gets the cuts {3, 6} and comes out as "ab\r" and "\ncd".
    cuts.append(int(text.size()));
    // Held by shared pointer because the lambda captures by value and its call operator is const;
    // copies of the reader also go on from the same place.
    auto state = std::make_shared<std::pair<int, int>>(0, 0); // next cut, start
    return [=](QString& piece) {
        auto& [k, start] = *state;
        if (failAfter >= 0 && k == failAfter)
            return Piece::Failed;
        // Valid only while k is below the number of cuts, so the reader must not be called again
        // after it has returned Last.
        const int end = cuts[k];
        piece = text.mid(start, end - start);
        start = end;
        ++k;
        return k == cuts.size() ? Piece::Last : Piece::More;
    };
}

} // namespace

class LoadPiecesTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsAWholeWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("cuts");
        // The pair is split between the pieces and must still count as one break: two lines, not
        // three.
        QTest::newRow("CR | LF") << QStringLiteral("ab\r\ncd") << QList<int>{3};
        QTest::newRow("lone CR at a cut") << QStringLiteral("ab\rcd") << QList<int>{3};
        QTest::newRow("lone LF at a cut") << QStringLiteral("ab\ncd") << QList<int>{2};
        // The emoji takes two UTF-16 units, at 1 and 2, so the first piece ends in half a
        // character.
        QTest::newRow("surrogate pair cut") << QStringLiteral("a\U0001F600b") << QList<int>{2};
        QTest::newRow("final break in the last piece")
            << QStringLiteral("x\r\ny\r\n") << QList<int>{4};
        QTest::newRow("final CR | LF") << QStringLiteral("x\r\n") << QList<int>{2};
        QTest::newRow("two final breaks") << QStringLiteral("x\r\n\r\n") << QList<int>{3};
        QTest::newRow("tabs, Cyrillic, outside the code page")
            << QStringLiteral("\tПривет\r\n中 &#5; ё\r") << QList<int>{1, 5, 9};
        // With the end appended the cuts are {0, 0, 3, 3}: two empty pieces, "abc", then an empty
        // piece marked Last.
        QTest::newRow("empty pieces") << QStringLiteral("abc") << QList<int>{0, 0, 3};
        QTest::newRow("nothing") << QString() << QList<int>{};
    }
    void sameAsAWholeWrite() {
        QFETCH(QString, text);
        QFETCH(QList<int>, cuts);
        CodeEditor whole;
        whole.setEditorText(text);
        CodeEditor pieces;
        // There is text to replace, so a load that appended or kept old lines would show.
        pieces.setEditorText(QStringLiteral("old\r\ntext"));
        QSignalSpy edited(&pieces, &CodeEditor::textEdited);
        QVERIFY(pieces.loadPieces(text.size() * 3, piecesOf(text, cuts)));
        QCOMPARE(pieces.editorText(), whole.editorText());
        QCOMPARE(pieces.lineCount(), whole.lineCount());
        QCOMPARE(pieces.editorTextLength(), pieces.editorText().size());
        QCOMPARE(edited.count(), 1);
        // Nothing to undo after the load: the old text can't be brought back this way.
        QCOMPARE(pieces.undoSteps(), 0);
        QVERIFY(!pieces.isUndoAvailable());
        QCOMPARE(pieces.caretLine(), 0);
        QCOMPARE(pieces.caretColumn(), 0);
    }

    void aFailedLoadKeepsTheText() {
        CodeEditor e;
        e.setEditorText(QStringLiteral("Старый\r\nтекст"));
        const QString before = e.editorText();
        // Cuts {2, 5} make three pieces; "ne" and "w\r\n" are delivered and the third call fails,
        // when part of the new text has already been handed over.
        QVERIFY(!e.loadPieces(100, piecesOf(QStringLiteral("new\r\ntext"), {2, 5}, 2)));
        QCOMPARE(e.editorText(), before);
        QCOMPARE(e.editorTextLength(), before.size());
    }

    void typingAfterALoad() {
        CodeEditor e;
        HighlightSchemes schemes;
        e.setHighlighter(&schemes.scheme(SchemeId::Html));
        QVERIFY(e.loadPieces(64, piecesOf(QStringLiteral("<b>\r\n'x\r\ny"), {4})));
        QTest::keyClicks(&e, QStringLiteral("ab"));
        QCOMPARE(e.editorText(), QStringLiteral("ab<b>\r\n'x\r\ny\r\n"));
        // One undo takes back both typed letters, and the load adds no step of its own below them.
        e.undo();
        QCOMPARE(e.editorText(), QStringLiteral("<b>\r\n'x\r\ny\r\n"));
        QVERIFY(!e.isUndoAvailable());
    }
};

QTEST_MAIN(LoadPiecesTest)
#include "test_load_pieces.moc"
