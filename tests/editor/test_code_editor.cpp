// The code editor's operations, run on a real CodeEditor on the offscreen platform.
#include "core/cp1251.h"
#include "editor/code_editor.h"
#include "editor/editor_font.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <iterator>
#include <memory>

using Sci = QsciScintillaBase;

namespace {

// A document of about the given size with a varied HTML/JS mix and Cyrillic text.
QString largeText(int bytes) {
    // The first three are patterns whose %1 takes the line number, so the lines differ from each
    // other. The fourth is an empty line and is left out of arg(), which would warn about the
    // missing place marker.
    const QStringList lines = {
        QStringLiteral("<div class=\"row\"><a href=\"http://example.com/%1\">Ссылка %1</a></div>"),
        QStringLiteral("    function f%1(x) { return x * %1 + \"строка\"; }"),
        QStringLiteral("<p>Текст абзаца номер %1 &nbsp; € №</p>"),
        QString(),
    };
    QString out;
    // The limit is compared with the string's length in UTF-16 units, and the loop stops after the
    // line that reaches it, so the result is at least that long and ends with a line break.
    for (int i = 0; out.size() < bytes; ++i)
        out += (i % lines.size() == 3 ? QString() : lines[i % lines.size()].arg(i)) +
               QStringLiteral("\r\n");
    return out;
}

// The editor's form of a whole text, the plain way: what editorText() must read after a write.
QString plainForm(const QString& text) {
    QString t = text;
    // CR LF must go first. If lone CRs were replaced before it, "a\r\nb" would turn into "a\n\nb"
    // and gain a line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\t'), QLatin1String("    "));
    // One final break is dropped and one is put back at the end, so "a" and "a\n" read the same
    // while "a\n\n" keeps its empty second line.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Characters outside the code page become decimal references here, after the breaks and tabs
    // are settled. The reference text contains none of those, so the order does no harm.
    return cp1251::toCharacterReferences(t) + QLatin1String("\r\n");
}

// The pieces are chosen to collide: "\r" followed by "\n" joins into one break, and the emoji
// stands next to the very reference it is turned into. Short repeated letters make it unclear
// where a difference between two texts begins.
const char* const kPieces[] = {"a",
                               "b",
                               " ",
                               "\r\n",
                               "\n",
                               "\r",
                               "\t",
                               "ж",
                               "Ы",
                               "€",
                               "№",
                               "✓",
                               "😀",
                               "&#128512;",
                               "abcdefghijklmnopqrstuvwxyz",
                               "Привет, мир! "};

// The generator is passed by reference, so successive calls go on through one sequence and a fixed
// seed repeats the whole run. Zero pieces give an empty text.
QString randomText(QRandomGenerator& rng, int pieces) {
    QString t;
    for (int i = 0; i < pieces; ++i)
        t += QString::fromUtf8(kPieces[rng.bounded(int(std::size(kPieces)))]);
    return t;
}

// The document as the change notifications tell it: every insertion and deletion the editor
// reports (SCN_MODIFIED), applied to a copy, must give the document's bytes.
struct ChangeLog {
    // The copy starts empty, so attach() has to come before the first change to an editor that is
    // still empty.
    QByteArray bytes;
    // An empty document already has one line, and the reported line differences are added to that.
    int lines = 1;
    // Once false it stays false, so a single wrong count in the middle of a long run is still seen
    // at the end.
    bool linesRight = true;
    void attach(CodeEditor& e) {
        QObject::connect(&e, &QsciScintillaBase::SCN_MODIFIED, &e,
                         [this, &e](int position, int type, const char* text, int length,
                                    int linesAdded, int, int, int, int, int) {
                             if (type & QsciScintillaBase::SC_MOD_INSERTTEXT)
                                 bytes.insert(position, text, length);
                             else if (type & QsciScintillaBase::SC_MOD_DELETETEXT)
                                 bytes.remove(position, length);
                             else
                                 return;
                             // Only insertions and deletions get here, as other notifications have
                             // returned above. A deletion reports a negative number of lines. The
                             // editor's own count must agree at the moment of the notification,
                             // not just after the whole edit.
                             lines += linesAdded;
                             linesRight = linesRight && lines == e.lineCount();
                         });
    }
};

} // namespace

// Every test gets a fresh editor from init(), so tests share no text, undo history or settings.
// They compare the public text calls with what Scintilla holds, which sci() or SendScintilla()
// reads directly.
class TestCodeEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CodeEditor> m_editor;
    CodeEditor& e() { return *m_editor; }
    // This is a short form for messages with number arguments. Messages that pass text or a buffer
    // go to SendScintilla() directly.
    long sci(unsigned msg, unsigned long w = 0, long l = 0) {
        return m_editor->SendScintilla(msg, w, l);
    }
    // QTest::keyClicks() passes Latin-1 only: other characters go as key events with text.
    void type(const QString& keys) {
        // The loop goes by UTF-16 unit, so an emoji would arrive as two halves in two events.
        // Texts given to this helper therefore stay within single-unit characters.
        for (const QChar c : keys) {
            if (c.unicode() < 0x80)
                QTest::keyClick(m_editor.get(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, m_editor.get(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(m_editor.get(), k, mods);
    }
    // The caret at a line and column through the API, as the insertion commands place it.
    void caretAt(int line, int column) {
        // The line is set first because setCaretColumn() works on the line the caret is on and may
        // add spaces to it.
        e().setCaretLine(line);
        e().setCaretColumn(column);
    }

private slots:
    void init() {
        m_editor = std::make_unique<CodeEditor>();
        m_editor->resize(640, 400);
        // The window is really shown, activated and focused, because the key, mouse and painting
        // tests need a live widget with a laid-out text area.
        m_editor->show();
        m_editor->activateWindow();
        m_editor->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    }
    void cleanup() { m_editor.reset(); }

    void emptyEditorHoldsOneEmptyLine() {
        // The editor's text is read with a line break after the last line, so no text at all still
        // reads as one break of length 2.
        QCOMPARE(e().editorText(), QStringLiteral("\r\n"));
        QCOMPARE(e().editorTextLength(), 2);
        QCOMPARE(e().lineCount(), 1);
        QCOMPARE(e().line(0), QString());
        QCOMPARE(e().selectionStart(), 0);
        QCOMPARE(e().selectionLength(), 0);
        QCOMPARE(e().selectedText(), QString());
        QCOMPARE(e().caretLine(), 0);
        QCOMPARE(e().caretColumn(), 0);
        QCOMPARE(e().saveLines(), QByteArray("\r\n"));
    }

    void wholeTextWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringLiteral("\r\n") << QStringList{QString()};
        QTest::newRow("one break")
            << QStringLiteral("\r\n") << QStringLiteral("\r\n") << QStringList{QString()};
        QTest::newRow("no final break")
            << QStringLiteral("abc") << QStringLiteral("abc\r\n") << QStringList{"abc"};
        QTest::newRow("Cyrillic") << QStringLiteral("Привет\r\nмир\r\n")
                                  << QStringLiteral("Привет\r\nмир\r\n")
                                  << QStringList{"Привет", "мир"};
        QTest::newRow("CR LF CRLF mixed")
            << QStringLiteral("a\rb\nc\r\nd") << QStringLiteral("a\r\nb\r\nc\r\nd\r\n")
            << QStringList{"a", "b", "c", "d"};
        // Read in this order the two characters are separate breaks. The last one is dropped and
        // the final one added, which leaves two empty lines.
        QTest::newRow("LF CR is two breaks") << QStringLiteral("\n\r") << QStringLiteral("\r\n\r\n")
                                             << QStringList{QString(), QString()};
        // The first CR stands alone and the second belongs to the CR LF, so there are two breaks,
        // not three.
        QTest::newRow("CR then CRLF") << QStringLiteral("x\r\r\n") << QStringLiteral("x\r\n\r\n")
                                      << QStringList{"x", QString()};
        QTest::newRow("only the last break is dropped")
            << QStringLiteral("a\n\n") << QStringLiteral("a\r\n\r\n")
            << QStringList{"a", QString()};
        // A tab becomes exactly four spaces wherever it stands and does not run to the next tab
        // stop: the two tabs after the x give eight spaces.
        QTest::newRow("tabs") << QStringLiteral("\tx\t\ty") << QStringLiteral("    x        y\r\n")
                              << QStringList{"    x        y"};
        // The euro sign exists in code page 1251 and stays. The emoji takes two UTF-16 units but
        // becomes one reference with its full code, 128512.
        QTest::newRow("outside 1251")
            << QStringLiteral("€ ✓ 😀") << QStringLiteral("€ &#10003; &#128512;\r\n")
            << QStringList{"€ &#10003; &#128512;"};
        // Half a surrogate pair has no character of its own, yet it is not lost: 0xD800 is written
        // as its number, 55296.
        QTest::newRow("lone surrogate")
            << QString(QChar(0xD800)) + QStringLiteral("z") << QStringLiteral("&#55296;z\r\n")
            << QStringList{"&#55296;z"};
    }
    void wholeTextWrite() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        e().setEditorText(text);
        QCOMPARE(e().editorText(), expected);
        // The length is compared with the string's size, so it counts the final break and counts
        // characters, not UTF-8 bytes.
        QCOMPARE(e().editorTextLength(), expected.size());
        QCOMPARE(e().lineCount(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(e().line(i), lines[i]);
        // Writing the whole text is the program's act and not the user's, so the signal for edits
        // stays silent.
        QCOMPARE(edited.count(), 0);
    }

    // The write applies only the difference; whatever it is, undo restores the text before it
    // exactly and redo the text after it, and no textEdited is raised.
    void wholeTextWriteIsOneUndoStep_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("insert in the middle")
            << QStringLiteral("<p>Привет</p>\r\n") << QStringLiteral("<p><b></b>Привет</p>")
            << QStringLiteral("<p><b></b>Привет</p>\r\n");
        QTest::newRow("at the start")
            << QStringLiteral("abc") << QStringLiteral("xabc") << QStringLiteral("xabc\r\n");
        QTest::newRow("at the end")
            << QStringLiteral("abc") << QStringLiteral("abcx") << QStringLiteral("abcx\r\n");
        // The two new letters could have gone in at several places with the same result. The test
        // asks for the right text and one step, not for a certain place.
        QTest::newRow("repeated letters")
            << QStringLiteral("aaaa") << QStringLiteral("aaaaaa") << QStringLiteral("aaaaaa\r\n");
        // In UTF-8 the letters ш (D1 88) and щ (D1 89) share their first byte, so a comparison by
        // bytes finds the difference in the middle of a character. The applied change must still
        // cover whole characters.
        QTest::newRow("Cyrillic replaced")
            << QStringLiteral("жжж\nшшш") << QStringLiteral("жжж\nщшш")
            << QStringLiteral("жжж\r\nщшш\r\n");
        QTest::newRow("line added") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\n\r\nb")
                                    << QStringLiteral("a\r\n\r\nb\r\n");
        QTest::newRow("line removed") << QStringLiteral("a\r\nx\r\nb") << QStringLiteral("a\r\nb")
                                      << QStringLiteral("a\r\nb\r\n");
        // The lone LF has to match the stored CR LF while the texts are compared, or the break
        // would be taken for a change or kept in the wrong form.
        QTest::newRow("lone LF becomes CR LF near a change")
            << QStringLiteral("a\r\nb") << QStringLiteral("a\nbc") << QStringLiteral("a\r\nbc\r\n");
        QTest::newRow("lone CR before a change")
            << QStringLiteral("a\r\nb") << QStringLiteral("za\rb") << QStringLiteral("za\r\nb\r\n");
        // One tab in the new text matches four stored spaces, so the two sides move on by
        // different lengths up to the inserted y.
        QTest::newRow("tab next to a change")
            << QStringLiteral("    x") << QStringLiteral("\tyx") << QStringLiteral("    yx\r\n");
        QTest::newRow("everything removed")
            << QStringLiteral("a\r\nb") << QString() << QStringLiteral("\r\n");
        QTest::newRow("emoji inserted")
            << QStringLiteral("ab") << QStringLiteral("a😀b") << QStringLiteral("a&#128512;b\r\n");
        // The old text holds the reference as typed characters. The new emoji turns into the same
        // nine characters, so the added part repeats what stands before it.
        QTest::newRow("emoji next to its own reference")
            << QStringLiteral("&#128512;") << QStringLiteral("&#128512;😀")
            << QStringLiteral("&#128512;&#128512;\r\n");
        QTest::newRow("break inserted between breaks")
            << QStringLiteral("\r\n\r\nx") << QStringLiteral("\r\n\r\n\r\nx")
            << QStringLiteral("\r\n\r\n\r\nx\r\n");
        // The old text's last break is the optional final one, and the new text makes it a real
        // break between two lines.
        QTest::newRow("text after the final break")
            << QStringLiteral("a\r\n") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    }
    void wholeTextWriteIsOneUndoStep() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        e().setEditorText(before);
        const QString original = e().editorText();
        // The first write has left steps of its own, so the count is taken here and compared by
        // difference.
        const int steps = e().undoSteps();
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        e().setEditorText(after);
        QCOMPARE(e().editorText(), expected);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(e().undoSteps(), steps + 1);
        // Undo is compared with the text as the editor read it back, since the raw input may lack
        // the final break or use other breaks.
        e().undo();
        QCOMPARE(e().editorText(), original);
        e().redo();
        QCOMPARE(e().editorText(), expected);
    }

    void wholeTextWriteOfTheSameFormIsNoStep_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("identical") << QStringLiteral("a\r\nб") << QStringLiteral("a\r\nб");
        // Three kinds of break and an extra final one all come down to the form already held.
        QTest::newRow("LF for CR LF")
            << QStringLiteral("a\r\nb\r\nc") << QStringLiteral("a\nb\rc\n");
        QTest::newRow("tab for spaces") << QStringLiteral("    x") << QStringLiteral("\tx");
        QTest::newRow("emoji for its reference")
            << QStringLiteral("&#128512;") << QStringLiteral("😀");
    }
    void wholeTextWriteOfTheSameFormIsNoStep() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        e().setEditorText(before);
        const QString original = e().editorText();
        // An unchanged count shows that no empty step was added. Such a step would make one press
        // of undo do nothing visible.
        const int steps = e().undoSteps();
        e().setEditorText(after);
        QCOMPARE(e().editorText(), original);
        QCOMPARE(e().undoSteps(), steps);
    }

    // A large text with the Scintilla gap in the middle: changes on either side of it.
    void wholeTextWriteOnALargeText() {
        QString text = largeText(2 << 20);
        e().setEditorText(text);
        // An ordinary edit in the middle leaves the gap there.
        const int middle = int(text.size() / 2);
        e().setSelectionStart(middle);
        e().setSelectionLength(0);
        e().setSelectedText(QStringLiteral("Ж"));
        text.insert(middle, QStringLiteral("Ж"));
        // The generated text is already in the editor's form, with CR LF breaks, no tabs and just
        // code page 1251 characters, so it can be compared without normalising it first.
        QCOMPARE(e().editorText(), text);
        // The places lie near the start, shortly before the gap, right after the inserted letter,
        // shortly after it and near the end. Redo leaves each insertion in, so later rounds work
        // on a text that has several.
        for (const int at : {10, middle - 100, middle + 1, middle + 100, int(text.size()) - 10}) {
            const QString before = e().editorText();
            QString changed = before;
            changed.insert(at, QStringLiteral("<b></b>"));
            e().setEditorText(changed);
            QCOMPARE(e().editorText(), changed);
            e().undo();
            QCOMPARE(e().editorText(), before);
            e().redo();
            QCOMPARE(e().editorText(), changed);
        }
    }

    void wholeTextWriteKeepsTheCaret_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("expectedLine");
        QTest::addColumn<int>("expectedColumn");
        QTest::newRow("same place")
            << QStringLiteral("ab\r\nПривет") << 1 << 3 << QStringLiteral("x\r\nПривет!") << 1 << 3;
        QTest::newRow("column clamped")
            << QStringLiteral("ab\r\nПривет") << 1 << 5 << QStringLiteral("ab\r\nПр") << 1 << 2;
        QTest::newRow("line clamped")
            << QStringLiteral("a\r\nb\r\nc") << 2 << 1 << QStringLiteral("a") << 0 << 1;
    }
    void wholeTextWriteKeepsTheCaret() {
        QFETCH(QString, before);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, after);
        QFETCH(int, expectedLine);
        QFETCH(int, expectedColumn);
        e().setEditorText(before);
        caretAt(line, column);
        e().setEditorText(after);
        QCOMPARE(e().caretLine(), expectedLine);
        QCOMPARE(e().caretColumn(), expectedColumn);
        // The caret is put back as a plain caret, so the write leaves nothing selected.
        QCOMPARE(e().selectionLength(), 0);
    }

    void selection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedLength");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");
        QTest::newRow("Cyrillic in a line")
            << QStringLiteral("Привет мир") << 2 << 3 << 2 << 3 << QStringLiteral("иве") << 0 << 5;
        QTest::newRow("over lines") << QStringLiteral("ab\r\nвгд\r\nef") << 1 << 8 << 1 << 8
                                    << QStringLiteral("b\r\nвгд\r\n") << 2 << 0;
        // Start 1 and length 7 end at offset 8, between the CR at 7 and the LF at 8. The end is
        // moved back before the break, which leaves 6 characters.
        QTest::newRow("end inside a line break") << QStringLiteral("ab\r\nвгд\r\nef") << 1 << 7 << 1
                                                 << 6 << QStringLiteral("b\r\nвгд") << 1 << 3;
        QTest::newRow("ending with a line break")
            << QStringLiteral("ab\r\ncd") << 0 << 4 << 0 << 4 << QStringLiteral("ab\r\n") << 1 << 0;
        QTest::newRow("on a second line")
            << QStringLiteral("ab\r\nжзи") << 5 << 2 << 5 << 2 << QStringLiteral("зи") << 1 << 3;
        // Offset 3 lies inside the break and moves back to 2. The end is cut to offset 6, after
        // "cd", because the final break cannot be selected, so the length is 6 - 2 = 4.
        QTest::newRow("past the end") << QStringLiteral("ab\r\ncd") << 3 << 50 << 2 << 4
                                      << QStringLiteral("\r\ncd") << 1 << 2;
        QTest::newRow("inside a line break")
            << QStringLiteral("ab\r\ncd") << 3 << 0 << 2 << 0 << QString() << 0 << 2;
        // In an empty editor both values fall back to 0 instead of reaching into the final break
        // that only the read text has.
        QTest::newRow("empty editor") << QString() << 5 << 5 << 0 << 0 << QString() << 0 << 0;
        QTest::newRow("caret only")
            << QStringLiteral("ab\r\nжз") << 5 << 0 << 5 << 0 << QString() << 1 << 1;
    }
    void selection() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, expectedStart);
        QFETCH(int, expectedLength);
        QFETCH(QString, selected);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        e().setEditorText(text);
        // The start goes first, because the length is counted from it. The caret ends up at the
        // end of the selection, which the last two columns check.
        e().setSelectionStart(start);
        e().setSelectionLength(length);
        QCOMPARE(e().selectionStart(), expectedStart);
        QCOMPARE(e().selectionLength(), expectedLength);
        QCOMPARE(e().selectedText(), selected);
        QCOMPARE(e().caretLine(), caretLine);
        QCOMPARE(e().caretColumn(), caretColumn);
    }

    void settingTheStartKeepsTheLength() {
        e().setEditorText(QStringLiteral("абв\r\nгде\r\nжзи"));
        e().setSelectionStart(1);
        e().setSelectionLength(4);
        QCOMPARE(e().selectedText(), QStringLiteral("бв\r\n"));
        // Offset 6 is the second letter of the second line. The old length of 4 then covers two
        // letters and the CR LF behind them.
        e().setSelectionStart(6);
        QCOMPARE(e().selectionStart(), 6);
        QCOMPARE(e().selectionLength(), 4);
        QCOMPARE(e().selectedText(), QStringLiteral("де\r\n"));
        // Read back what the user selected, backwards.
        sci(Sci::SCI_SETSEL, ulong(e().SendScintilla(Sci::SCI_POSITIONFROMLINE, 2UL) + 4), 0);
        // The selection was made with its anchor four bytes, or two Cyrillic letters, into the
        // third line and its caret at 0. The start is still the smaller offset, and the length is
        // 10 + 2 = 12 characters, not bytes.
        QCOMPARE(e().selectionStart(), 0);
        QCOMPARE(e().selectionLength(), 12);
        QCOMPARE(e().caretLine(), 0);
    }

    void setSelectedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretOffset");
        // The four replaced characters are b, CR, LF and c, so the two lines join and the caret
        // stands behind the new letter.
        QTest::newRow("replaces over lines")
            << QStringLiteral("ab\r\ncd") << 1 << 4 << QStringLiteral("Ж")
            << QStringLiteral("aЖd\r\n") << 2;
        QTest::newRow("inserts at the caret")
            << QStringLiteral("ab") << 1 << 0 << QStringLiteral("xy") << QStringLiteral("axyb\r\n")
            << 3;
        // The insertion grows to 19 characters: 4 spaces, "1", CR LF, "2", CR LF, "3" and the 8 of
        // the reference. From offset 2 the caret therefore lands at 21, measured on the text as
        // stored.
        QTest::newRow("normalised")
            << QStringLiteral("ab") << 2 << 0 << QStringLiteral("\t1\n2\r3✓")
            << QStringLiteral("ab    1\r\n2\r\n3&#10003;\r\n") << 21;
        QTest::newRow("empty removes")
            << QStringLiteral("abc") << 1 << 1 << QString() << QStringLiteral("ac\r\n") << 1;
    }
    void setSelectedText() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, insert);
        QFETCH(QString, expected);
        QFETCH(int, caretOffset);
        e().setEditorText(text);
        e().setSelectionStart(start);
        e().setSelectionLength(length);
        const QString before = e().editorText();
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        e().setSelectedText(insert);
        QCOMPARE(e().editorText(), expected);
        // Replacing a selection is a deletion and an insertion, but it is announced once.
        QCOMPARE(edited.count(), 1);
        QCOMPARE(e().selectionLength(), 0);
        QCOMPARE(e().selectionStart(), caretOffset);
        // The deletion and the insertion also make one undo step, so a single undo brings the
        // replaced text back.
        e().undo();
        QCOMPARE(e().editorText(), before);
    }

    void caretColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expectedColumn");
        QTest::addColumn<QString>("expectedLine");
        QTest::newRow("inside the line")
            << QStringLiteral("abcdef\r\nxy") << 1 << 1 << 1 << QStringLiteral("xy");
        // The line is two characters long, so three spaces are added to let the caret stand at
        // column 5.
        QTest::newRow("filled up to the column")
            << QStringLiteral("abcdef\r\nxy") << 1 << 5 << 5 << QStringLiteral("xy   ");
        // The limit is the length of the longest line in the text. Column 40 is cut to 6, and four
        // spaces are added instead of 38.
        QTest::newRow("never past the longest line")
            << QStringLiteral("abcdef\r\nxy") << 1 << 40 << 6 << QStringLiteral("xy    ");
        // The Cyrillic word has 6 characters in 12 bytes, so a limit taken from byte lengths would
        // give the wrong column here.
        QTest::newRow("longest line counted in characters")
            << QStringLiteral("Привет\r\nxy") << 1 << 40 << 6 << QStringLiteral("xy    ");
        QTest::newRow("the longest line itself")
            << QStringLiteral("abc\r\nxy") << 0 << 9 << 3 << QStringLiteral("abc");
        QTest::newRow("negative") << QStringLiteral("abc") << 0 << -3 << 0 << QStringLiteral("abc");
        QTest::newRow("empty editor") << QString() << 0 << 4 << 0 << QString();
    }
    void caretColumn() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, expectedColumn);
        QFETCH(QString, expectedLine);
        e().setEditorText(text);
        e().setCaretLine(line);
        // The spy starts after the text is in place. Spaces added for the caret's sake are not an
        // edit by the user and must not be announced.
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        e().setCaretColumn(column);
        QCOMPARE(e().caretLine(), line);
        QCOMPARE(e().caretColumn(), expectedColumn);
        QCOMPARE(e().line(line), expectedLine);
        QCOMPARE(edited.count(), 0);
    }

    void caretLineKeepsTheColumn() {
        e().setEditorText(QStringLiteral("abcdef\r\nxy\r\nЖЗИЙКЛМН"));
        caretAt(2, 5);
        e().setCaretLine(0);
        QCOMPARE(e().caretLine(), 0);
        QCOMPARE(e().caretColumn(), 5);
        e().setCaretLine(1); // a shorter line: filled, so that the column stays
        QCOMPARE(e().caretColumn(), 5);
        QCOMPARE(e().line(1), QStringLiteral("xy   "));
        // A line number past the end goes to the last line, and the column is kept there too.
        e().setCaretLine(99);
        QCOMPARE(e().caretLine(), 2);
        QCOMPARE(e().caretColumn(), 5);
        QCOMPARE(e().line(1), QStringLiteral("xy")); // the spaces went when the caret left
    }

    // Whatever moves the caret off a line takes that line's trailing spaces, quietly.
    void trailingSpacesGoWhenTheCaretLeaves_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("setCaretLine") << QStringLiteral("setCaretLine");
        QTest::newRow("setSelectionStart") << QStringLiteral("setSelectionStart");
        QTest::newRow("arrow key") << QStringLiteral("arrow key");
        QTest::newRow("mouse click") << QStringLiteral("mouse click");
        QTest::newRow("QScintilla call") << QStringLiteral("QScintilla call");
    }
    void trailingSpacesGoWhenTheCaretLeaves() {
        QFETCH(QString, how);
        e().setEditorText(QStringLiteral("first\r\nsecond\r\nthird"));
        // The caret is set at the end of "second", and typing puts a mark and two spaces there.
        // The mark shows that just the spaces are taken away later.
        caretAt(1, 6);
        type(QStringLiteral("!  "));
        QCOMPARE(e().line(1), QStringLiteral("second!  "));
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        if (how == QLatin1String("setCaretLine")) {
            e().setCaretLine(2);
        } else if (how == QLatin1String("setSelectionStart")) {
            e().setSelectionStart(1);
        } else if (how == QLatin1String("arrow key")) {
            key(Qt::Key_Down);
        } else if (how == QLatin1String("mouse click")) {
            // The click point is taken from where Scintilla draws the start of the first line and
            // moved a few pixels inside it, so it does not depend on the font.
            const long pos = e().SendScintilla(Sci::SCI_POSITIONFROMLINE, 0UL);
            const QPoint at(int(e().SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
                            int(e().SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4);
            QTest::mouseClick(e().viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(e().caretLine(), 0);
        } else {
            // This call belongs to QScintilla and passes by the editor's own caret methods, so the
            // spaces may go a little later, hence the polling.
            e().setCursorPosition(2, 1);
            QTRY_COMPARE(e().line(1), QStringLiteral("second!"));
        }
        QCOMPARE(e().line(1), QStringLiteral("second!"));
        QCOMPARE(edited.count(), 0);
        // The removal is no step of its own: one undo takes back the typing with it.
        e().undo();
        QCOMPARE(e().line(1), QStringLiteral("second"));
    }

    void caretStayingOnItsLineKeepsTheSpaces() {
        e().setEditorText(QStringLiteral("top\r\nab\r\ncd"));
        caretAt(1, 2);
        type(QStringLiteral("  "));
        // Moving left and then to column 0 stays on the same line, which is no reason to remove
        // its spaces.
        key(Qt::Key_Left);
        e().setCaretColumn(0);
        QCOMPARE(e().line(1), QStringLiteral("ab  "));
        // Lines inserted above move the caret's line, not off it.
        e().SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "x\r\n");
        // The direct insertion at the top shifts the caret's line from 1 to 2. An editor that
        // compared line numbers alone would take that for leaving the line.
        QCOMPARE(e().caretLine(), 2);
        key(Qt::Key_End);
        QCOMPARE(e().line(2), QStringLiteral("ab  "));
        key(Qt::Key_Up);
        QCOMPARE(e().line(2), QStringLiteral("ab"));
        QCOMPARE(e().editorText(), QStringLiteral("x\r\ntop\r\nab\r\ncd\r\n"));
    }

    // Every way text arrives keeps to the tab and code-page rules.
    void everyWayInIsNormalised_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The sample holds one case for each rule: a tab, a character outside the code page, a
        // surrogate pair, a code page character beyond ASCII, and a lone LF.
        const QString mixed = QStringLiteral("a\tb✓😀€\nc");
        const QString form = QStringLiteral("a    b&#10003;&#128512;€\r\nc\r\n");
        for (const char* way : {"setEditorText", "paste", "setSelectedText", "addLine",
                                "replaceLine", "insert", "input method", "drop"})
            QTest::newRow(way) << QString::fromLatin1(way) << mixed << form;
        // Key events carry one character at a time: no surrogate pairs.
        QTest::newRow("typing") << QStringLiteral("typing") << QStringLiteral("a\tb✓€")
                                << QStringLiteral("a    b&#10003;€\r\n");
    }
    void everyWayInIsNormalised() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        if (way == QLatin1String("setEditorText")) {
            e().setEditorText(text);
        } else if (way == QLatin1String("paste")) {
            QApplication::clipboard()->setText(text);
            e().paste();
        } else if (way == QLatin1String("setSelectedText")) {
            e().setSelectedText(text);
        } else if (way == QLatin1String("addLine")) {
            e().addLine(text);
        } else if (way == QLatin1String("replaceLine")) {
            e().replaceLine(0, text);
        } else if (way == QLatin1String("insert")) {
            e().insert(text);
        } else if (way == QLatin1String("input method")) {
            // An input method delivers finished text as a commit string and not as key presses, so
            // this is a way in of its own.
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(&e(), &event);
        } else if (way == QLatin1String("drop")) {
            QMimeData mime;
            mime.setText(text);
            // The point lies to the right of the gutter, so the drop lands in the text area.
            const QPointF at(e().gutterWidth() + 10, 5);
            // Enter and move come before the drop, as in a real drag, and go to the viewport,
            // where the text area takes its drag events.
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(e().viewport(), &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(e().viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(e().viewport(), &drop);
        } else {
            type(text);
            QCOMPARE(e().editorText(), expected);
            return; // typed characters make undo steps of their own
        }
        QCOMPARE(e().editorText(), expected);
        // The rewrite goes with the insertion: one undo takes back both.
        e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("\r\n"));
        e().redo();
        QCOMPARE(e().editorText(), expected);
    }

    // Scintilla messages sent directly are the one way around the rules (the lexer tests use
    // them); they are left as sent, also later.
    void directScintillaMessagesAreLeftAlone() {
        e().SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "a\tb\n\xF0\x9F\x98\x80");
        // The wait lets the event loop turn, so a rewrite that was merely put off would show in
        // the comparison below.
        QTest::qWait(10);
        QCOMPARE(e().editorText(), QStringLiteral("a\tb\n😀\r\n"));
        // The string holds the emoji as two UTF-16 units while the editor counts one character,
        // hence the difference of one. In normalised text the two numbers agree.
        QCOMPARE(e().editorTextLength(), e().editorText().size() - 1); // 😀 is one character
        // Bytes that are not UTF-8 read as replacement characters.
        e().SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "\xFF");
        // The byte FF cannot occur in UTF-8. Reading the text does not fail on it but puts one
        // replacement character in its place.
        QCOMPARE(e().editorText().front(), QChar(QChar::ReplacementCharacter));
    }

    void clipboardIsPlainTextWithCrLf() {
        e().setEditorText(QStringLiteral("ab\r\nвг"));
        e().selectAll();
        e().copy();
        // The final break that editorText() adds is not part of the document, so selecting
        // everything does not copy it.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab\r\nвг"));
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        // Cutting uses the selection that selectAll() left. The spy starts after the copy, so the
        // count covers the cut and the paste.
        e().cut();
        QCOMPARE(e().editorText(), QStringLiteral("\r\n"));
        QCOMPARE(edited.count(), 1);
        QApplication::clipboard()->setText(QStringLiteral("x\ny\rz"));
        e().paste();
        QCOMPARE(e().editorText(), QStringLiteral("x\r\ny\r\nz\r\n"));
        QCOMPARE(edited.count(), 2);
    }

    void keys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");
        const int none = Qt::NoModifier;
        QTest::newRow("Enter keeps the indent")
            << QStringLiteral("    foo") << 7 << int(Qt::Key_Return) << none
            << QStringLiteral("    foo\r\n    \r\n") << 1 << 4;
        // At column 2 just the two spaces before the caret count as indent. They are put in front
        // of the remaining "  foo", which makes four again, and the two left on the first line are
        // removed as trailing spaces.
        QTest::newRow("indent up to the caret column")
            << QStringLiteral("    foo") << 2 << int(Qt::Key_Return) << none
            << QStringLiteral("\r\n    foo\r\n") << 1 << 2;
        // The caret stands behind the space, so the space would end the first line. The caret
        // leaves that line and the space goes with it.
        QTest::newRow("Enter drops the spaces it leaves behind")
            << QStringLiteral("abc def") << 4 << int(Qt::Key_Return) << none
            << QStringLiteral("abc\r\ndef\r\n") << 1 << 0;
        QTest::newRow("keypad Enter")
            << QStringLiteral("  x") << 3 << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
            << QStringLiteral("  x\r\n  \r\n") << 1 << 2;
        QTest::newRow("Ctrl+Enter adds no break")
            << QStringLiteral("ab") << 1 << int(Qt::Key_Return) << int(Qt::ControlModifier)
            << QStringLiteral("ab\r\n") << 0 << 1;
        QTest::newRow("Tab types four spaces") << QStringLiteral("ab") << 1 << int(Qt::Key_Tab)
                                               << none << QStringLiteral("a    b\r\n") << 0 << 5;
        QTest::newRow("Ctrl+Space types a space")
            << QStringLiteral("ab") << 1 << int(Qt::Key_Space) << int(Qt::ControlModifier)
            << QStringLiteral("a b\r\n") << 0 << 2;
        QTest::newRow("Backspace") << QStringLiteral("Жab") << 1 << int(Qt::Key_Backspace) << none
                                   << QStringLiteral("ab\r\n") << 0 << 0;
    }
    void keys() {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        e().setEditorText(text);
        caretAt(0, column);
        const QString before = e().editorText();
        // The fetched value named key hides the method of that name, so the method is called
        // through this.
        this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(e().editorText(), expected);
        QCOMPARE(e().caretLine(), caretLine);
        QCOMPARE(e().caretColumn(), caretColumn);
        // For a key that changes nothing there is no step to take back, and undo would remove the
        // text written at the start.
        if (expected != before) { // one key, one undo step
            e().undo();
            QCOMPARE(e().editorText(), before);
        }
    }

    void typingReplacesTheSelection() {
        e().setEditorText(QStringLiteral("abc\r\ndef"));
        // The selection covers "bc", the CR LF and "d", so one typed letter joins the two lines.
        e().setSelectionStart(1);
        e().setSelectionLength(5);
        type(QStringLiteral("Ы"));
        QCOMPARE(e().editorText(), QStringLiteral("aЫef\r\n"));
        e().setSelectionStart(0);
        e().setSelectionLength(2);
        key(Qt::Key_Delete);
        QCOMPARE(e().editorText(), QStringLiteral("ef\r\n"));
    }

    void textEdited_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("count");
        QTest::newRow("typing") << QStringLiteral("typing") << 1;
        QTest::newRow("erasing") << QStringLiteral("erasing") << 1;
        QTest::newRow("typing over a selection") << QStringLiteral("typing over") << 1;
        QTest::newRow("undo") << QStringLiteral("undo") << 1;
        QTest::newRow("replaceLine") << QStringLiteral("replaceLine") << 1;
        QTest::newRow("addLine") << QStringLiteral("addLine") << 1;
        QTest::newRow("clearLines") << QStringLiteral("clearLines") << 1;
        QTest::newRow("loadLines") << QStringLiteral("loadLines") << 1;
        QTest::newRow("setEditorText") << QStringLiteral("setEditorText") << 0;
        QTest::newRow("caret moves") << QStringLiteral("caret moves") << 0;
    }
    void textEdited() {
        QFETCH(QString, action);
        QFETCH(int, count);
        e().setEditorText(QStringLiteral("abc  \r\ndef"));
        caretAt(0, 3);
        e().setSelectedText(QStringLiteral("x"));
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        if (action == QLatin1String("typing")) {
            type(QStringLiteral("y"));
        } else if (action == QLatin1String("erasing")) {
            key(Qt::Key_Backspace);
        } else if (action == QLatin1String("typing over")) {
            e().setSelectionStart(1);
            e().setSelectionLength(2);
            // The typed letter first removes two selected characters, yet the change is announced
            // once.
            type(QStringLiteral("z"));
        } else if (action == QLatin1String("undo")) {
            e().undo();
        } else if (action == QLatin1String("replaceLine")) {
            e().replaceLine(1, QStringLiteral("D"));
        } else if (action == QLatin1String("addLine")) {
            e().addLine(QStringLiteral("g"));
        } else if (action == QLatin1String("clearLines")) {
            e().clearLines();
        } else if (action == QLatin1String("loadLines")) {
            e().loadLines(QByteArray("1\r\n2\r\n"));
        } else if (action == QLatin1String("setEditorText")) {
            // This is the one row that changes the text by a whole write, and it must stay silent
            // like the caret moves.
            e().setEditorText(QStringLiteral("other"));
        } else {
            e().setCaretLine(1); // leaves trailing spaces behind on line 0
            e().setCaretColumn(10);
            QCOMPARE(e().line(0), QStringLiteral("abcx"));
        }
        QCOMPARE(edited.count(), count);
    }

    void lines() {
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        // The first call fills the empty line an empty editor already has. Three calls therefore
        // make three lines and not four.
        e().addLine(QStringLiteral("один"));
        e().addLine(QStringLiteral("два\tтри"));
        e().addLine(QString());
        QCOMPARE(e().editorText(), QStringLiteral("один\r\nдва    три\r\n\r\n"));
        QCOMPARE(e().lineCount(), 3);
        e().replaceLine(1, QStringLiteral("2"));
        e().replaceLine(7, QStringLiteral("nowhere"));
        QCOMPARE(e().editorText(), QStringLiteral("один\r\n2\r\n\r\n"));
        // Reading outside the text, past the end or below 0, gives an empty string.
        QCOMPARE(e().line(3), QString());
        QCOMPARE(e().line(-1), QString());
        e().clearLines();
        QCOMPARE(e().editorText(), QStringLiteral("\r\n"));
        QCOMPARE(e().lineCount(), 1);
        QCOMPARE(edited.count(), 5);
    }

    void loadAndSaveEveryByte() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b) {
            // These three values are left out because the editor rewrites them. The other 253, the
            // zero byte among them, must come back unchanged.
            if (b != '\r' && b != '\n' && b != '\t')
                bytes += char(b);
            // A break follows each block of 32 values, so the data forms 256 / 32 = 8 lines and
            // ends with a break.
            if (b % 32 == 31)
                bytes += "\r\n";
        }
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        e().loadLines(bytes);
        QCOMPARE(edited.count(), 1);
        // The break after the last block is the final one, so it does not open a ninth line.
        QCOMPARE(e().lineCount(), 8);
        QCOMPARE(e().saveLines(), bytes);
        // Breaks of any kind and tabs come out as the editor holds them.
        e().loadLines(QByteArray("a\tb\nc\rd"));
        QCOMPARE(e().saveLines(), QByteArray("a    b\r\nc\r\nd\r\n"));
    }

    void undoLimit() {
        e().setUndoLimit(3);
        for (int i = 1; i <= 6; ++i) {
            // Two less than the length is the place before the final break, so the digits are
            // added one after another at the end.
            e().setSelectionStart(int(e().editorTextLength()) - 2);
            e().setSelectedText(QString::number(i));
        }
        QCOMPARE(e().editorText(), QStringLiteral("123456\r\n"));
        QCOMPARE(e().undoSteps(), 3);
        // More undos are asked for than there are steps. The three kept ones take back 6, 5 and 4,
        // and the rest do nothing.
        for (int i = 0; i < 10; ++i)
            e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("123\r\n"));
        for (int i = 0; i < 10; ++i)
            e().redo();
        QCOMPARE(e().editorText(), QStringLiteral("123456\r\n"));
        // Ctrl+Z keeps to the limit too.
        for (int i = 0; i < 5; ++i)
            key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e().editorText(), QStringLiteral("123\r\n"));
        // Redo by key gives back one step, the 4, and leaves one step to undo.
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e().editorText(), QStringLiteral("1234\r\n"));

        // The limit is held between 1 and 100: 0 becomes 1 here, and 500 becomes 100 below.
        e().setUndoLimit(0);
        QCOMPARE(e().undoLimit(), 1);
        QCOMPARE(e().undoSteps(), 1);
        e().setUndoLimit(500);
        QCOMPARE(e().undoLimit(), 100);
    }

    void defaultUndoLimitIsAHundred() {
        QCOMPARE(e().undoLimit(), 100);
        // The writes give the texts 0 to 104. The last 100 can be undone, which goes back over 104
        // down to 5 and stops at 4.
        for (int i = 0; i < 105; ++i)
            e().setEditorText(QString::number(i));
        for (int i = 0; i < 200; ++i)
            e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("4\r\n"));
    }

    void readOnlyKeepsTheUserOut() {
        e().setReadOnly(true);
        // Read-only stops the keys but not the program, so both of the next writes take effect.
        e().setEditorText(QStringLiteral("abc"));
        e().loadLines(QByteArray("x  \r\ny"));
        type(QStringLiteral("zz"));
        // The caret leaves a line with trailing spaces, and in a read-only text they are not
        // removed.
        key(Qt::Key_Down);
        QCOMPARE(e().editorText(), QStringLiteral("x  \r\ny\r\n"));
        QVERIFY(e().isReadOnly());
    }

    void fixedLook() {
        const QFontInfo font(e().font());
        // Fixed pitch as drawn: fontconfig's monospace faces may be flagged "dual" spacing.
        QVERIFY(editor_font::isFixedPitch(e().font()));
        char family[256] = {};
        // Scintilla keeps a font for each style apart from the widget's own font, so the name is
        // also asked of style 0 and read into the buffer.
        e().SendScintilla(Sci::SCI_STYLEGETFONT, 0UL, static_cast<void*>(family));
        QVERIFY(editor_font::isFixedPitch(QFont(QString::fromUtf8(family))));
        QCOMPARE(font.pixelSize(), 13);
        QCOMPARE(e().tabWidth(), 4);
        QVERIFY(!e().indentationsUseTabs());
        QCOMPARE(QColor::fromRgb(QRgb(sci(Sci::SCI_GETMARGINBACKN, 0)) & 0xFFFFFF).name(),
                 QStringLiteral("#f8f8f8")); // Scintilla colours are 0xBBGGRR: F8F8F8 either way
        QCOMPARE(e().gutterWidth(), 25);
        e().setGutterWidth(40);
        QCOMPARE(e().gutterWidth(), 40);
        // A width of 0 is accepted as it is and not raised to some minimum, so the gutter can be
        // hidden.
        e().setGutterWidth(0);
        QCOMPARE(e().gutterWidth(), 0);
        QCOMPARE(sci(Sci::SCI_GETIDLESTYLING), long(Sci::SC_IDLESTYLING_TOVISIBLE));
        // The accessibility bridge is the plain widget one, without a text interface.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&e());
        QVERIFY(accessible);
        QVERIFY(!accessible->textInterface());
    }

    // Text typed on the marked line, at either end or inside, is drawn like the rest of it.
    void typingOnTheActiveLineKeepsAllOfItMarked_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("at its end") << 2;
        QTest::newRow("at its start") << 0;
        QTest::newRow("inside") << 1;
    }
    void typingOnTheActiveLineKeepsAllOfItMarked() {
        QFETCH(int, column);
        e().setEditorText(QStringLiteral("a\r\nbc\r\nd"));
        // The mark is set while the line is "bc". The typing then has to stretch it over the new
        // characters, at the edges as well as inside.
        e().setActiveLine(1);
        e().setCursorPosition(1, column);
        QTest::keyClicks(&e(), QStringLiteral("xyz"));
        QCOMPARE(e().line(1).size(), 5);
        const long start = sci(Sci::SCI_POSITIONFROMLINE, 1);
        // The line is five ASCII characters, so positions in bytes and characters agree. Every one
        // of them is checked, because a gap in the middle would be missed by looking at the ends.
        for (long p = start; p < start + 5; ++p)
            QVERIFY2(sci(Sci::SCI_INDICATORALLONFOR, ulong(p)) != 0,
                     qPrintable(QString::number(p)));
        // The position before the line belongs to the break of the line above, and the mark must
        // not have spread to it.
        QCOMPARE(sci(Sci::SCI_INDICATORALLONFOR, ulong(start - 1)), 0L);
    }

    void activeLine() {
        e().setEditorText(QStringLiteral("a\r\nbc\r\nd"));
        e().setActiveLine(1);
        QCOMPARE(e().activeLine(), 1);
        // The answer is a bit mask of the line's markers. Non-zero is enough here, so the test
        // does not depend on which marker number is used.
        const long marks = sci(Sci::SCI_MARKERGET, 1);
        QVERIFY(marks != 0);
        QCOMPARE(sci(Sci::SCI_MARKERGET, 0), 0L);
        const long start = sci(Sci::SCI_POSITIONFROMLINE, 1);
        QVERIFY(sci(Sci::SCI_INDICATORALLONFOR, ulong(start)) != 0);
        QVERIFY(!e().grab().isNull()); // paints with the mark
        // A line number of -1 means no active line, and it must remove both the marker and the
        // indicator over the text.
        e().setActiveLine(-1);
        QCOMPARE(e().activeLine(), -1);
        QCOMPARE(sci(Sci::SCI_MARKERGET, 1), 0L);
        QCOMPARE(sci(Sci::SCI_INDICATORALLONFOR, ulong(start)), 0L);
    }

    // Against the plain normalisation, with the document's gap moved about by ordinary edits
    // in between, and once on texts large enough to be compared on several threads.
    void wholeTextWriteMatchesAPlainNormalisation() {
        // The fixed seed gives the same texts in every run, so a failing round can be repeated.
        QRandomGenerator rng(20240611);
        for (int round = 0; round < 300; ++round) {
            // The number of pieces runs from 0 to 11, so writing an empty text over a full one can
            // come up as well.
            const QString text = randomText(rng, rng.bounded(12));
            const QString before = e().editorText();
            e().setEditorText(text);
            QCOMPARE(e().editorText(), plainForm(text));
            QCOMPARE(e().editorTextLength(), plainForm(text).size());
            if (round % 3 == 0) {
                // Undo and redo run in one round out of three, and redo puts the new text back so
                // that the round goes on from there.
                e().undo();
                QCOMPARE(e().editorText(), before);
                e().redo();
            }
            // The length includes the final break and is at least 2, so there is a valid range to
            // draw from. The start may fall inside a break or at the very end, and the editor has
            // to move it.
            const int length = int(e().editorTextLength());
            e().setSelectionStart(rng.bounded(length));
            e().setSelectionLength(rng.bounded(3));
            // A small replacement at a random place moves the gap, so the next whole write meets a
            // differently split document.
            e().setSelectedText(randomText(rng, 1));
            // All text here came in through the normalising ways and holds no emoji, so the length
            // and the string's size agree.
            QCOMPARE(e().editorTextLength(), e().editorText().size());
        }
        QString large;
        while (large.size() < (5 << 20))
            large += randomText(rng, 40);
        // The text has at least 5 << 20, or 5242880, UTF-16 units.
        e().setEditorText(large);
        QCOMPARE(e().editorText(), plainForm(large));
        // Each change starts from the original large text and not from the last one. From the
        // second round on, the write therefore removes one insertion and makes another somewhere
        // else.
        for (const char* insert : {"<b></b>", "\t", "😀", "Ж\n"}) {
            QString changed = large;
            changed.insert(rng.bounded(int(large.size())), QString::fromUtf8(insert));
            e().setEditorText(changed);
            QCOMPARE(e().editorText(), plainForm(changed));
        }
        // Repeated text around the change: the prefix and the suffix overlap.
        const QString repeated = QString(QStringLiteral("ab\r\n")).repeated(3 << 19);
        e().setEditorText(repeated);
        // The old text fits the new one from the front for its whole length, and from the back as
        // well. The part counted twice has to be given up on one side, or the change would come
        // out with the wrong length.
        e().setEditorText(QStringLiteral("ab\r\n") + repeated);
        QCOMPARE(e().editorText(), QStringLiteral("ab\r\n") + repeated);
        e().undo();
        QCOMPARE(e().editorText(), repeated);
    }

    // Other code (a lexer) follows every change through SCN_MODIFIED, as Scintilla would report
    // it: in order, with its text and the lines it adds.
    void changeNotificationsDescribeEveryChange() {
        ChangeLog log;
        // Attached while the editor is still empty, the log sees the first write too and can
        // rebuild the document from nothing.
        log.attach(e());
        QSignalSpy changed(&e(), &QsciScintilla::textChanged);
        e().setEditorText(QStringLiteral("первая\r\nвторая\r\nтретья"));
        caretAt(1, 3);
        // The last character is outside the code page, so typing it brings a rewrite to a
        // reference, and that must be reported as well.
        type(QStringLiteral("ab✓"));
        key(Qt::Key_Return);
        key(Qt::Key_Backspace);
        key(Qt::Key_Tab);
        e().setSelectionStart(2);
        e().setSelectionLength(9);
        e().setSelectedText(QStringLiteral("x\ny"));
        // The replacement is done on the string that editorText() returns. The editor changes when
        // that string is written back, with a lone LF to normalise on the way.
        e().setEditorText(e().editorText().replace(QStringLiteral("тр"), QStringLiteral("ТР\n")));
        e().undo();
        e().undo();
        e().redo();
        e().setCaretLine(0);
        e().setCaretColumn(30);
        e().setCaretLine(2);
        e().loadLines(QByteArray("1\r\n2\t\r\n"));
        e().SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "raw\r\n");
        // The direct insertion above may leave work for the next turn of the event loop, and it
        // has to be finished before the comparison.
        QCoreApplication::processEvents();
        const QString text = e().editorText();
        // The log holds the bare document, while editorText() adds a final break, so one is added
        // to the log before comparing.
        QCOMPARE(QString::fromUtf8(log.bytes) + QStringLiteral("\r\n"), text);
        QVERIFY(log.linesRight);
        QVERIFY(changed.count() > 10);
    }

    void typingMakesOneUndoStepPerRun() {
        e().setEditorText(QStringLiteral("abcd"));
        caretAt(0, 4);
        type(QStringLiteral("ёж"));
        // Pressing Shift types nothing and must not end the run, or each capital letter would
        // start a new undo step.
        key(Qt::Key_Shift, Qt::ShiftModifier); // on its own, before a capital
        type(QStringLiteral("Ик"));
        QCOMPARE(e().editorText(), QStringLiteral("abcdёжИк\r\n"));
        type(QStringLiteral("!"));
        // Moving the caret ends the run, so the next character gets a step of its own although
        // nothing else was changed in between.
        key(Qt::Key_Left);
        type(QStringLiteral("?"));
        QCOMPARE(e().editorText(), QStringLiteral("abcdёжИк?!\r\n"));
        e().undo(); // the "?" typed after the caret moved
        QCOMPARE(e().editorText(), QStringLiteral("abcdёжИк!\r\n"));
        e().undo(); // the whole run before it
        QCOMPARE(e().editorText(), QStringLiteral("abcd\r\n"));
        key(Qt::Key_End);
        // Three erasures in a row are one run, just like typing, and the single undo below brings
        // back all three letters.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Backspace);
        QCOMPARE(e().editorText(), QStringLiteral("a\r\n"));
        e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("abcd\r\n"));
        e().redo();
        QCOMPARE(e().editorText(), QStringLiteral("a\r\n"));
    }

    // Changes sent to Scintilla directly within one turn of the event loop are one undo step;
    // they are announced once the loop turns.
    void directChangesAreOneStepAndAnnounced() {
        e().setEditorText(QStringLiteral("x"));
        QSignalSpy edited(&e(), &CodeEditor::textEdited);
        // The first letter makes the text "ax", so position 2 in the next call is its end and the
        // result is "axb".
        e().SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "a");
        e().SendScintilla(Sci::SCI_INSERTTEXT, 2UL, "b");
        // Nothing tells the editor's own methods about direct messages, so the signal comes later.
        // It is polled, and it must come once for both insertions.
        QTRY_COMPARE(edited.count(), 1);
        QCOMPARE(e().editorText(), QStringLiteral("axb\r\n"));
        e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("x\r\n"));
    }

    // Steps Scintilla holds as one (a caller's own undo group) are undone and redone together.
    void stepsInAnOuterGroupGoTogether() {
        e().setEditorText(QStringLiteral("x"));
        e().beginUndoAction();
        // The caret stands at 0 after the write and behind the "a" after this call, so the second
        // insertion gives "abx".
        e().setSelectedText(QStringLiteral("a"));
        e().setSelectedText(QStringLiteral("b"));
        e().endUndoAction();
        QCOMPARE(e().editorText(), QStringLiteral("abx\r\n"));
        e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("x\r\n"));
        e().redo();
        QCOMPARE(e().editorText(), QStringLiteral("abx\r\n"));
        // The first of these takes back the group and the second the write of "x", which shows
        // that the group counts as one step.
        e().undo();
        e().undo();
        QCOMPARE(e().editorText(), QStringLiteral("\r\n"));
    }

    // With a highlighting scheme the lexer hears of every change: after edits of every kind the
    // styles equal those of a fresh editor given the same text.
    void highlightingFollowsEveryChange() {
        HighlightSchemes schemes;
        HighlightScheme* html = &schemes.scheme(SchemeId::Html);
        // The scheme is set before the first text, so it hears of all changes from the start.
        e().setHighlighter(html);
        QRandomGenerator rng(5);
        // The sample has a comment over two lines, a quoted word and a number, so what a line
        // looks like depends on the lines before it.
        e().setEditorText(QStringLiteral("<b>x</b> <!-- a\r\nb --> 'q' 1.5\r\n<i>y</i>"));
        for (int round = 0; round < 60; ++round) {
            const int length = int(e().editorTextLength());
            e().setSelectionStart(rng.bounded(length));
            e().setSelectionLength(rng.bounded(4));
            // Five kinds of edit are equally likely: typing, replacing, a new line, undo and a
            // whole write, the last being the default case.
            switch (rng.bounded(5)) {
            case 0:
                // An opened comment can recolour everything behind it, far beyond the four typed
                // characters. The next case, with its closing mark, does the opposite.
                type(QStringLiteral("<!--"));
                break;
            case 1:
                e().setSelectedText(QStringLiteral("-->\r\n'"));
                break;
            case 2:
                key(Qt::Key_Return);
                break;
            case 3:
                e().undo();
                break;
            default: {
                QString t = e().editorText();
                t.insert(rng.bounded(int(t.size())), QStringLiteral("\r\n<td>"));
                e().setEditorText(t);
            }
            }
            // Styling is brought up to date in one round out of four. The edits in between meet
            // text that is styled in part, as happens on screen.
            if (round % 4 == 0)
                e().SendScintilla(Sci::SCI_COLOURISE,
                                  ulong(e().SendScintilla(Sci::SCI_GETENDSTYLED)), -1L);
        }
        CodeEditor fresh;
        fresh.setHighlighter(html);
        // The second editor gets the final text in one write and has no history, so its styles
        // serve as the expected ones.
        fresh.setEditorText(e().editorText());
        const long length = e().SendScintilla(Sci::SCI_GETLENGTH);
        // Styling goes on from where Scintilla counts the text as styled, as when it is shown.
        e().SendScintilla(Sci::SCI_COLOURISE, ulong(e().SendScintilla(Sci::SCI_GETENDSTYLED)), -1L);
        // Here the styling runs from the first byte to the end, which -1 stands for.
        fresh.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        int styled = 0;
        // Positions are bytes. Both editors hold the same text, so the same position means the
        // same character in both.
        for (long p = 0; p < length; ++p) {
            QCOMPARE(e().SendScintilla(Sci::SCI_GETSTYLEAT, ulong(p)),
                     fresh.SendScintilla(Sci::SCI_GETSTYLEAT, ulong(p)));
            // Positions with a style other than 0 are counted, because two editors without any
            // colouring would also agree everywhere.
            styled += fresh.SendScintilla(Sci::SCI_GETSTYLEAT, ulong(p)) != 0;
        }
        QVERIFY(styled > 0); // the scheme did colour something
    }

    void underlineLinks() {
        QVERIFY(!e().underlineLinks());
        e().setUnderlineLinks(true);
        QVERIFY(e().underlineLinks());
        // The style is asked of Scintilla directly, which shows that the setting reached the text
        // display and is not just remembered by the editor.
        QCOMPARE(sci(Sci::SCI_STYLEGETFORE, CodeEditor::kUrlStyle), 0xFF0000L); // blue as BGR
        QCOMPARE(sci(Sci::SCI_STYLEGETBACK, CodeEditor::kUrlStyle), 0xFFFFFFL);
        QCOMPARE(sci(Sci::SCI_STYLEGETUNDERLINE, CodeEditor::kUrlStyle), 1L);
        e().setUnderlineLinks(false);
        QVERIFY(!e().underlineLinks());
    }
};

QTEST_MAIN(TestCodeEditor)
#include "test_code_editor.moc"
