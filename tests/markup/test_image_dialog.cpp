// "Вставить рисунок" (Action16) and the image dialog TImage1 in the running program.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "tests/support/jpeg_sample.h"
#include "tests/support/named_child.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The tag of the command without a dialog. Its sizes are empty, while the dialog's untouched
// fields give 1 and 1.
const QString kEmptyTag = QStringLiteral(R"(<img src="" width="" height="" alt="" border="0">)");

std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    // Settings that a test has already put into the folder are kept; only an empty or absent file
    // gets the minimal one.
    if (folder.readFile(QStringLiteral("Setting.ini")).isEmpty())
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
    return startProgram(folder.folder(), prompter, QString());
}

// The dialog's controls by their names.
struct Image1 {
    // A reference only, so the struct is good for as long as the dialog exists. Each accessor
    // looks its control up again by name.
    QDialog& d;
    QComboBox* name() const { return child<QComboBox>(d, "ComboBox1"); }
    QSpinBox* width() const { return child<QSpinBox>(d, "SpinEdit1"); }
    QSpinBox* height() const { return child<QSpinBox>(d, "SpinEdit2"); }
    QSpinBox* border() const { return child<QSpinBox>(d, "SpinEdit3"); }
    QLineEdit* alt() const { return child<QLineEdit>(d, "Edit1"); }
    QLabel* preview() const { return child<QLabel>(d, "picture1"); }
    // The size of the scaled picture, not of the label, which keeps its own fixed size around it.
    QSize shown() const { return preview()->pixmap().size(); }
    // Opens the file prompt, which takes an answer queued with chooseFile(), so queue one for each
    // browse before calling this.
    void browse() const { child<QToolButton>(d, "SpeedButton3")->click(); }
    void choose() const { child<QPushButton>(d, "SpeedButton1")->click(); }
    void cancel() const { child<QPushButton>(d, "SpeedButton2")->click(); }
};

// Runs Action112 with `steps` acting on the shown dialog; returns the dialog's result.
void withDialog(TMAIN& w, ScriptedPrompter& prompter, const std::function<void(Image1&)>& steps) {
    // The handler refers to `steps` and is therefore good only until withDialog() returns. Each
    // call registers a new one.
    prompter.onWindow(QStringLiteral("TImage1"), [&](QDialog& d) {
        // Shown before the steps run, since focus, key presses and the isVisible() test below need
        // a visible dialog.
        d.show();
        Image1 dialog{d};
        steps(dialog);
        // Steps that neither choose nor cancel, or that stop early at a failed check, leave the
        // dialog open; it is then cancelled so that the result is set.
        if (d.isVisible())
            dialog.cancel();
        return d.result();
    });
    w.commands().action(CommandId::InsertImageFromFile)->trigger();
}

QStringList historyLines(const ProgramFolderFixture& folder) {
    const QString text = QString::fromLatin1(folder.readFile("Setting/Picture.ini"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Each entry ends with a line break, so "a\r\n" splits into "a" and an empty tail, which is
    // dropped. An empty file splits into one empty string and gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void chooseFile(ScriptedPrompter& prompter, const QString& path) {
    prompter.answerFile({true, path, 1});
}

} // namespace

// Two commands are covered. InsertPicture puts an empty tag in place of the selection and sets the
// HTML scheme, with no dialog. InsertImageFromFile opens TImage1, whose tag goes in front of the
// selection and leaves the scheme alone. The dialog takes a picture from browsing, typing or its
// history list, and the tests follow the picture through size fields, preview, list and
// Picture.ini to the tag in the editor.
class ImageDialogTest : public QObject {
    Q_OBJECT

private slots:
    void emptyTagReplacesTheSelection_data() {
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("text");
        // The selection starts at offset 2 of "abcdef", so length 0 keeps the whole text around
        // the tag and length 2 loses "cd".
        QTest::newRow("nothing selected") << 0 << "ab" + kEmptyTag + "cdef\r\n";
        QTest::newRow("\"cd\" selected") << 2 << "ab" + kEmptyTag + "ef\r\n";
    }
    void emptyTagReplacesTheSelection() {
        QFETCH(int, selectionLength);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        // Removed first, so that the HTML scheme found at the end must have been set by the
        // command.
        e->setHighlighter(nullptr);
        e->loadLines("abcdef\r\n");
        e->setSelectionStart(2);
        e->setSelectionLength(selectionLength);
        w->document().documentModified.set(false);
        w->commands().action(CommandId::InsertPicture)->trigger();
        // Pins the length used in the caret check: offset 2 plus 49 puts the caret at 51, right
        // behind the tag.
        QCOMPARE(kEmptyTag.size(), 49);
        QCOMPARE(e->editorText(), text);
        QCOMPARE(e->caretColumn(), 2 + 49);
        QCOMPARE(e->selectionLength(), 0);
        QCOMPARE(e->highlighter(), &w->schemes().scheme(SchemeId::Html));
        QVERIFY(w->document().documentModified);
    }

    void dialogShape() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The dialog is there from start-up on, so its layout and limits can be read without
        // running the command.
        auto* d = qobject_cast<QDialog*>(w->windows().window(QStringLiteral("TImage1")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Вставка изображения"));
        QCOMPARE(d->size(), QSize(365, 172));
        Image1 dialog{*d};
        QCOMPARE(dialog.preview()->size(), QSize(89, 73));
        QCOMPARE(dialog.width()->minimum(), 1);
        QCOMPARE(dialog.width()->maximum(), 100000000);
        QCOMPARE(dialog.height()->minimum(), 1);
        QCOMPARE(dialog.border()->minimum(), 0);
        QCOMPARE(dialog.border()->maximum(), 100000000);
        // Step 0: the arrows leave the border as it is.
        dialog.border()->setValue(3);
        dialog.border()->stepUp();
        dialog.border()->stepDown();
        QCOMPARE(dialog.border()->value(), 3);
        // The width starts at its minimum of 1 and, unlike the border, has a step of one, which
        // gives 2.
        dialog.width()->stepUp();
        QCOMPARE(dialog.width()->value(), 2);
        QVERIFY(prompter.messages.isEmpty());
    }

    void untouchedFieldsGiveTheDefaultTagBeforeTheSelection() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->setHighlighter(nullptr);
        e->loadLines("one two\r\n");
        // Selects "two" in "one two"; the tag must land between "one " and the selection without
        // replacing it.
        e->setSelectionStart(4);
        e->setSelectionLength(3);
        w->document().documentModified.set(false);
        withDialog(*w, prompter, [](Image1& d) { d.choose(); });
        const QString tag =
            QStringLiteral(R"(<img src="" width="1" height="1" alt="" border="0">)");
        QCOMPARE(e->editorText(), "one " + tag + "two\r\n");
        QCOMPARE(e->selectedText(), QStringLiteral("two"));
        // The tag is 51 characters long, so the selection moves from 4 to 55 and still covers the
        // same word.
        QCOMPARE(e->selectionStart(), 4 + int(tag.size()));
        QCOMPARE(e->highlighter(), nullptr); // the scheme is left alone
        QVERIFY(w->document().documentModified);
    }

    // A field the user empties gives an empty attribute, also after the focus has left it.
    void emptiedSizeFieldsGiveEmptyAttributes_data() {
        // The field that is not emptied gets a 7, so each row shows that emptying one size leaves
        // the other alone.
        QTest::addColumn<bool>("emptyWidth");
        QTest::addColumn<bool>("emptyHeight");
        QTest::addColumn<QString>("tag");
        QTest::newRow("width") << true << false
                               << R"(<img src="" width="" height="7" alt="" border="0">)";
        QTest::newRow("height") << false << true
                                << R"(<img src="" width="7" height="" alt="" border="0">)";
        QTest::newRow("both") << true << true
                              << R"(<img src="" width="" height="" alt="" border="0">)";
    }
    void emptiedSizeFieldsGiveEmptyAttributes() {
        QFETCH(bool, emptyWidth);
        QFETCH(bool, emptyHeight);
        QFETCH(QString, tag);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->loadLines("\r\n");
        withDialog(*w, prompter, [&](Image1& d) {
            for (QSpinBox* field : {d.width(), d.height()}) {
                // The accessors find the same widget on each call, so comparing pointers tells
                // which of the two fields this is.
                const bool empty = field == d.width() ? emptyWidth : emptyHeight;
                field->setFocus();
                // Selects the old number, so that typing replaces it and Backspace removes it
                // whole.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, empty ? QString() : QStringLiteral("7"));
                if (empty)
                    QTest::keyClick(field, Qt::Key_Backspace);
                // Leaving the field is where a number field puts its last number back.
                d.alt()->setFocus();
                // Lets queued events run, so that a number put back after the focus change would
                // be there for the check.
                QCoreApplication::processEvents();
                QCOMPARE(field->text(), empty ? QString() : QStringLiteral("7"));
            }
            d.choose();
        });
        QCOMPARE(e->editorText(), tag + "\r\n");

        // A number typed or stepped into an emptied field counts again.
        e->loadLines("\r\n");
        // The second use works on the fields as the first one left them, emptied or holding 7
        // depending on the row.
        withDialog(*w, prompter, [&](Image1& d) {
            d.width()->setFocus();
            QTest::keyClick(d.width(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.width(), QStringLiteral("12"));
            d.height()->setFocus();
            // One step up from an empty field or from 7 gives different numbers, so the checks
            // below want only some number for the height and the exact 12 for the width.
            QTest::keyClick(d.height(), Qt::Key_Up);
            d.alt()->setFocus();
            d.choose();
        });
        QVERIFY2(e->editorText().contains(QLatin1String("width=\"12\" height=\"")),
                 qPrintable(e->editorText()));
        QVERIFY2(!e->editorText().contains(QLatin1String("height=\"\"")),
                 qPrintable(e->editorText()));
    }

    void cancelChangesNothing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("x\r\n");
        w->document().documentModified.set(false);
        withDialog(*w, prompter, [](Image1& d) {
            // A changed field makes sure that the cancel has something to discard.
            d.alt()->setText("alt");
            d.cancel();
        });
        QCOMPARE(w->editor()->editorText(), QStringLiteral("x\r\n"));
        QVERIFY(!w->document().documentModified);
    }

    void browsingMeasuresPreviewsAndRemembers() {
        ProgramFolderFixture folder;
        folder.writeFile("photo.jpg", jpeg_sample::make(640, 480));
        const QString path = folder.path("photo.jpg");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("\r\n");
        // Two answers for the two browses below, with the same path on purpose to see how the list
        // treats a repeat.
        chooseFile(prompter, path);
        chooseFile(prompter, path);
        withDialog(*w, prompter, [&](Image1& d) {
            d.browse();
            QCOMPARE(d.width()->value(), 640);
            QCOMPARE(d.height()->value(), 480);
            // 640x480 has to fit the 89x73 label with its proportions kept. The width is the
            // tighter limit: 480 * 89 / 640 is 66.75, cut to 66.
            QCOMPARE(d.shown(), QSize(89, 66));
            QCOMPARE(d.name()->currentText(), path);
            // The history file is written while the dialog is still open, so a later cancel does
            // not lose the entry.
            QCOMPARE(historyLines(folder), QStringList{path});
            d.browse();
            // A repeated path is added again, both in the list and in the file.
            QCOMPARE(d.name()->count(), 2);
            QCOMPARE(historyLines(folder), (QStringList{path, path}));
            d.alt()->setText("Фото");
            d.border()->setValue(2);
            d.choose();
        });
        QCOMPARE(prompter.fileRequests.size(), 2);
        // Twelve characters cover the first filter's caption up to and including the blank after
        // its second word.
        QCOMPARE(prompter.fileRequests.first().filters.first().left(12),
                 QStringLiteral("Все рисунки "));
        QCOMPARE(w->editor()->editorText(),
                 QStringLiteral(R"(<img src="%1" width="640" height="480" alt="Фото" border="2">)")
                         .arg(path) +
                     "\r\n");
        QVERIFY(prompter.messages.isEmpty());

        // The fields are kept for the next use.
        withDialog(*w, prompter, [&](Image1& d) {
            // These steps end without choosing, so withDialog() cancels; the values seen are those
            // left by the use before.
            QCOMPARE(d.name()->currentText(), path);
            QCOMPARE(d.width()->value(), 640);
            QCOMPARE(d.alt()->text(), QStringLiteral("Фото"));
            QCOMPARE(d.shown(), QSize(89, 66));
        });
    }

    void historyIsReadAtStartUp() {
        ProgramFolderFixture folder;
        // Written before the start, with /a.gif twice, so that dropping repeats or sorting the
        // entries would show in the count or in the third item.
        folder.writeFile("Setting/Picture.ini", "/a.gif\r\n/b.png\r\n/a.gif\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        withDialog(*w, prompter, [](Image1& d) {
            QCOMPARE(d.name()->count(), 3);
            QCOMPARE(d.name()->itemText(2), QStringLiteral("/a.gif"));
            // Filling the list selects nothing: the name stays empty until the user picks or types
            // one.
            QCOMPARE(d.name()->currentText(), QString());
        });
    }

    // A picture that cannot be loaded: a message naming it, and nothing else changes.
    void badPicturesLeaveEverythingAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        // 300x200 differs from the good picture's 640x480, so sizes taken over from a damaged file
        // would be noticed.
        const QByteArray good = jpeg_sample::make(300, 200, {3, false, 90, 20});
        QByteArray corrupt = good;
        // Overwrites bytes 20 to 219 and keeps the first 20, so the data still begins like a JPEG
        // and fails only further in.
        for (int i = 20; i < 220; ++i)
            corrupt[i] = '\x5A';
        QTest::newRow("corrupt JPEG") << corrupt;
        QTest::newRow("truncated JPEG") << good.left(good.size() / 2);
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("unknown kind") << QByteArray("GIF00 not really");
    }
    void badPicturesLeaveEverythingAsItWas() {
        QFETCH(QByteArray, bytes);
        ProgramFolderFixture folder;
        folder.writeFile("good.jpg", jpeg_sample::make(640, 480));
        folder.writeFile("bad.jpg", bytes);
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The answers are used in this order: the good picture sets up the state, and the bad one
        // must not change it.
        chooseFile(prompter, folder.path("good.jpg"));
        chooseFile(prompter, folder.path("bad.jpg"));
        withDialog(*w, prompter, [&](Image1& d) {
            d.browse();
            // Preview and history are captured between the two browses, so the comparisons below
            // cover just the failed load.
            const QImage before = d.preview()->pixmap().toImage();
            const QByteArray history = folder.readFile("Setting/Picture.ini");
            d.browse();
            QCOMPARE(prompter.messages.size(), 1);
            // The message shows the path with the platform's separators, so the expected path is
            // converted too.
            QVERIFY(prompter.messages.first().text.contains(
                QDir::toNativeSeparators(folder.path("bad.jpg"))));
            QCOMPARE(d.preview()->pixmap().toImage(), before);
            QCOMPARE(d.width()->value(), 640);
            QCOMPARE(d.height()->value(), 480);
            QCOMPARE(d.name()->currentText(), folder.path("good.jpg"));
            // The failed file joins neither the list nor, as the next check shows, the history
            // file.
            QCOMPARE(d.name()->count(), 1);
            QCOMPARE(folder.readFile("Setting/Picture.ini"), history);
        });
    }

    // Typing a path: one load once the typing pauses, not one (and one message) per letter.
    void typingLoadsOnceItPauses_data() {
        QTest::addColumn<bool>("exists");
        // The file typed.jpg is there in both rows; the second row types another name, so its load
        // has to fail.
        QTest::newRow("existing picture") << true;
        QTest::newRow("missing picture") << false;
    }
    void typingLoadsOnceItPauses() {
        QFETCH(bool, exists);
        ProgramFolderFixture folder;
        folder.writeFile("typed.jpg", jpeg_sample::make(120, 90));
        const QString path = folder.path(exists ? "typed.jpg" : "typo.jpg");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        withDialog(*w, prompter, [&](Image1& d) {
            d.name()->lineEdit()->setFocus();
            QTest::keyClicks(d.name()->lineEdit(), path);
            QCOMPARE(d.name()->currentText(), path);
            QVERIFY(prompter.messages.isEmpty()); // nothing yet: the typing has not paused
            // Still the untouched default. A load per letter would already have produced messages
            // for the incomplete paths.
            QCOMPARE(d.width()->value(), 1);
            // Must be longer than the dialog's typing delay; if that delay grows, this wait has to
            // grow with it.
            QTest::qWait(600);
            QCOMPARE(prompter.messages.size(), exists ? 0 : 1);
            // The missing picture leaves both sizes at 1, while the existing one brings its
            // 120x90.
            QCOMPARE(d.width()->value(), exists ? 120 : 1);
            QCOMPARE(d.height()->value(), exists ? 90 : 1);
            QCOMPARE(d.name()->count(), 0); // typing adds nothing to the list
            QTest::qWait(500);
            // The count is checked again after a second wait, so a failed load that repeated
            // itself would be caught.
            QCOMPARE(prompter.messages.size(), exists ? 0 : 1);
        });
        QVERIFY(historyLines(folder).isEmpty());
    }

    void enterAndPickingLoadAtOnce() {
        ProgramFolderFixture folder;
        folder.writeFile("a.jpg", jpeg_sample::make(120, 90));
        folder.writeFile("b.jpg", jpeg_sample::make(30, 20));
        // The order matters for the arrow keys below: b.jpg is entry 0 and a.jpg entry 1.
        folder.writeFile("Setting/Picture.ini",
                         (folder.path("b.jpg") + "\r\n" + folder.path("a.jpg") + "\r\n").toUtf8());
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        withDialog(*w, prompter, [&](Image1& d) {
            d.name()->lineEdit()->setFocus();
            QTest::keyClicks(d.name()->lineEdit(), folder.path("a.jpg"));
            QTest::keyClick(d.name()->lineEdit(), Qt::Key_Return);
            // Checked with no wait in between, so Enter itself must have loaded the picture.
            QCOMPARE(d.width()->value(), 120);
            QVERIFY(d.d.isVisible()); // Enter does not press a button
            QCOMPARE(d.name()->count(), 2);
            QTest::keyClick(d.name(), Qt::Key_Up); // the entry before the current one
            // The first press goes from entry 1 to entry 0. The arrow does not wrap round, so the
            // second one leaves b.jpg current.
            QTest::keyClick(d.name(), Qt::Key_Up);
            QCOMPARE(d.name()->currentText(), folder.path("b.jpg"));
            QCOMPARE(d.width()->value(), 30);
            // A picture smaller than the label is shown at its own size and not enlarged.
            QCOMPARE(d.shown(), QSize(30, 20));
            // Gives a delayed load left over from the typing time to fire before the messages are
            // checked.
            QTest::qWait(500);
        });
        QVERIFY(prompter.messages.isEmpty());
    }

    void typedNameJustBeforeChoosingIsLoadedFirst() {
        ProgramFolderFixture folder;
        folder.writeFile("a.jpg", jpeg_sample::make(120, 90));
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        withDialog(*w, prompter, [&](Image1& d) {
            QTest::keyClicks(d.name()->lineEdit(), folder.path("a.jpg"));
            // Pressed before the typing delay is over. Choosing must finish the pending load
            // first, or the tag would carry the default 1 and 1 instead of 120 and 90.
            d.choose();
        });
        QCOMPARE(w->editor()->editorText(),
                 QStringLiteral(R"(<img src="%1" width="120" height="90" alt="" border="0">)")
                         .arg(folder.path("a.jpg")) +
                     "\r\n");
    }

    void missingHistoryIsReportedAndCreatedByTheFirstBrowse() {
        ProgramFolderFixture folder;
        // Removed before the start, because the history is read then and its absence is what must
        // be reported.
        QFile::remove(folder.path("Setting/Picture.ini"));
        folder.writeFile("a.jpg", jpeg_sample::make(20, 20));
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages.first().text.contains("Picture.ini"));
        chooseFile(prompter, folder.path("a.jpg"));
        withDialog(*w, prompter, [&](Image1& d) {
            // Without a file the list is empty, but the dialog still opens and can browse.
            QCOMPARE(d.name()->count(), 0);
            d.browse();
        });
        QCOMPARE(historyLines(folder), QStringList{folder.path("a.jpg")});
        // Still the one message from start-up: creating the file is not reported.
        QCOMPARE(prompter.messages.size(), 1);
    }

    void historyThatCannotBeWrittenStaysInMemory() {
        ProgramFolderFixture folder;
        QFile::remove(folder.path("Setting/Picture.ini"));
        // A folder under the file's name makes both opening for reading and opening for writing
        // fail, without depending on file permissions.
        QDir(folder.path("Setting")).mkdir("Picture.ini"); // neither readable nor writable
        folder.writeFile("a.jpg", jpeg_sample::make(20, 20));
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QCOMPARE(prompter.messages.size(), 1);
        chooseFile(prompter, folder.path("a.jpg"));
        chooseFile(prompter, folder.path("a.jpg"));
        withDialog(*w, prompter, [&](Image1& d) {
            d.browse();
            d.browse();
            // Both entries reach the list even though neither could be saved, and the picture is
            // loaded all the same.
            QCOMPARE(d.name()->count(), 2);
            QCOMPARE(d.width()->value(), 20);
        });
        // One message for the failed read at start-up and one for the failed write after each of
        // the two browses.
        QCOMPARE(prompter.messages.size(), 3);
        QVERIFY(prompter.messages.last().text.contains("Picture.ini"));
    }
};

// Supplies main() with an application object and runs the private slots. The class with Q_OBJECT
// is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(ImageDialogTest)
#include "test_image_dialog.moc"
