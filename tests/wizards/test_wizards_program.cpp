// The three wizards in the running program: what they insert, what they keep, what they write.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "tests/support/named_child.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "wizards/colour_list_box.h"
#include "wizards/css_wizard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

// What the meta-tag wizard inserts when no field is touched. The lines are parted by CR LF, but
// the last has no line break, so the text that stood after the caret continues on the keywords
// line.
const QString kFragment = QStringLiteral(
    "<Title>Name</Title>\r\n"
    "<Meta Http-equiv=\"Content-Type\" Content=\"text/html; charset=Windows-1251\">\r\n"
    "<Meta name=\"author\" Content=\"Пользователь\">\r\n"
    "<Meta name=\"Reply-to\" Content=\"user@example.com\">\r\n"
    "<Meta name=\"description\" Content=\"\">\r\n"
    "<Meta name=\"keywords\" Content=\"\">");

// The rules for untouched controls, as both the wizard's text box and style.css must hold them,
// with CR LF after the last line too. The text is pure ASCII, so toLatin1() in the tests loses
// nothing when it is compared with the file's bytes.
const QString kDefaultRules = QStringLiteral(
    "Body {background-color: #A6CAF0; font-family: Arial; font-size: 10pt; color: #000080;}\r\n"
    "Td {font-family: Arial; font-size: 10pt; color: #000080;}\r\n"
    "A:Link {color: #008000; text-decoration: underline;}\r\n"
    "A:Visited {color: #008000; text-decoration: underline;}\r\n"
    "A:Active {color: #FF0000; text-decoration: none;}\r\n"
    "A:Hover {color: #FF0000; text-decoration: none;}\r\n");

// Writes the settings before the program starts, since they are meant for start-up. The tests
// declare folder and prompter before the returned window; locals are destroyed in reverse order,
// so the window goes first and the two outlive it.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"});
    return startProgram(folder.folder(), prompter, QString());
}

// Finds the button by object name and sends it a real press and release, so what is connected to
// the button has run by the time this returns.
void click(QDialog& dialog, const char* button) {
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Sends key events instead of calling setText(), so the edit reports the changes as a user's
// typing. With an empty text the Delete key alone does the work and the field ends up empty.
void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Runs a command whose window the hook drives while it is "shown".
void runWith(TMAIN& main, ScriptedPrompter& prompter, CommandId id, const char* window,
             std::function<void(QDialog&)> hook) {
    // The handler takes its own copy of the hook. The result it returns is what the hook's last
    // click left in the dialog, so a hook has to press a closing button or call reject() itself.
    prompter.onWindow(QLatin1String(window), [hook](QDialog& dialog) {
        hook(dialog);
        return dialog.result();
    });
    // The handler must be registered before this line, because triggering the command opens the
    // window at once. The callers check the editor straight after runWith() and capture locals by
    // reference, so both rely on the window being finished when this returns.
    main.commands().action(id)->trigger();
}

// Gives the rules with their CR LF endings, so the result can be compared directly with
// kDefaultRules and with the bytes of style.css.
QString rulesText(QDialog& css) {
    return child<CodeEditor>(css, "AdvMemo1")->editorText();
}

} // namespace

// Each test starts a program of its own in a fresh folder, so kept values and settings don't pass
// from one row to the next. Checks on an open window sit in the hook given to runWith(). A
// QCOMPARE or QVERIFY that fails there returns from the hook alone: the rest of the hook is
// skipped, closing click included, while the test function goes on and is still counted as failed.
class WizardsProgramTest : public QObject {
    Q_OBJECT

private slots:
    // Each wizard's button that acts is bold and its "Отмена" red, the same in all three.
    void buttonLooks_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("meta tags") << "TForm5";
        QTest::newRow("new window") << "TForm4";
        QTest::newRow("CSS style") << "TCreateCSS";
    }
    void buttonLooks() {
        QFETCH(QString, window);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The wizard windows can be looked up by name as soon as the program has started, so their
        // looks are checked without running a command.
        QWidget* dialog = w->windows().window(window);
        QVERIFY(dialog);
        auto* act = child<QPushButton>(*dialog, "Button1");
        auto* cancel = child<QPushButton>(*dialog, "Button2");
        QVERIFY(act->font().bold());
        QVERIFY(!cancel->font().bold());
        // Names the Active group explicitly, because the dialog isn't shown and its current colour
        // group could be another one.
        const QColor text = cancel->palette().color(QPalette::Active, QPalette::ButtonText);
        // Accepts a range of strong reds instead of one exact shade: red 200 with green and blue 0
        // passes, while a dark red of 150 fails. A failure prints the colour found.
        QVERIFY2(text.red() > 150 && text.green() < 60 && text.blue() < 60,
                 qPrintable(text.name()));
        QVERIFY(act->palette().color(QPalette::Active, QPalette::ButtonText) != text);
    }

    // Compares object names and not captions, so the wording of the menu can change freely. A
    // separator is written as "-", which makes its place between the second and third command part
    // of the check.
    void theCommandsAreInTheWizardMenu() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("WizardMenu"));
        QVERIFY(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(names, QStringList({"Action62", "Action119", "-", "Action61"}));
    }

    // Where the fragment lands, and the caret after it (line, column).
    void metaTagsGoBeforeTheSelectionStart_data() {
        QTest::addColumn<QString>("before");
        // Line and column count from 0. The column "selected" is the number of characters selected
        // from that position on; 0 means a bare caret.
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("after");
        QTest::newRow("document start joins the old first line")
            << "first\r\nsecond\r\n"
            << 0 << 0 << 0 << kFragment + "first\r\nsecond\r\n";
        QTest::newRow("caret inside a line") << "ab\r\ncd\r\n"
                                             << 1 << 1 << 0 << "ab\r\nc" + kFragment + "d\r\n";
        // One character from column 1 selects the b. It must turn up again after the fragment,
        // which shows that the insertion happens at the start of the selection and removes
        // nothing.
        QTest::newRow("selection kept, not replaced") << "abc\r\n"
                                                      << 0 << 1 << 1 << "a" + kFragment + "bc\r\n";
    }
    void metaTagsGoBeforeTheSelectionStart() {
        QFETCH(QString, before);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, selected);
        QFETCH(QString, after);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& e = *w->editor();
        e.loadLines(before.toLocal8Bit());
        // Empties the history so that the undo at the end can take back nothing but the wizard's
        // insertion.
        e.clearUndoHistory();
        if (selected > 0)
            e.setSelection(line, column, line, column + selected);
        else
            e.setCursorPosition(line, column);
        // Cleared after the loading and just before the command, so that a set flag further down
        // can come from the insertion alone.
        w->document().documentModified.set(false);
        runWith(*w, prompter, CommandId::MetaTagWizard, "TForm5",
                [](QDialog& d) { click(d, "Button1"); });
        QCOMPARE(e.editorText(), after);
        // The caret is expected where it was before, which is in front of the inserted text and
        // not behind it. Rows with a selection leave the caret unchecked.
        if (selected == 0) {
            QCOMPARE(e.caretLine(), line);
            QCOMPARE(e.caretColumn(), column);
        }
        QVERIFY(w->document().documentModified);
        // The old text comes back after a single undo only if the six lines went in as one action.
        e.undo(); // one undo step
        QCOMPARE(e.editorText(), before);
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<QString>("window");
        QTest::newRow("meta tags") << CommandId::MetaTagWizard << "TForm5";
        QTest::newRow("pop-up window") << CommandId::PopupWindowWizard << "TForm4";
        QTest::newRow("CSS style") << CommandId::CssStyleWizard << "TCreateCSS";
    }
    void cancelChangesNothing() {
        QFETCH(CommandId, id);
        QFETCH(QString, window);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("text\r\n");
        w->document().documentModified.set(false);
        // The byte array made by toLatin1() lives until the end of this full expression, so the
        // pointer stays valid for the whole run of the window.
        runWith(*w, prompter, id, window.toLatin1().constData(),
                [](QDialog& d) { click(d, "Button2"); });
        QCOMPARE(w->editor()->editorText(), QStringLiteral("text\r\n"));
        QVERIFY(!w->document().documentModified);
        // Exactly one name in the list: the command asked for its own window once and for no
        // other.
        QCOMPARE(prompter.asked, QStringList{window});
    }

    // The charset follows the chosen entry, never the box's text; typing chooses no entry.
    void charsetFromTheChosenEntryOnly_data() {
        QTest::addColumn<int>("entry"); // -1: none chosen
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("charset");
        QTest::newRow("untouched") << -1 << ""
                                   << "Windows-1251";
        QTest::newRow("first entry") << 0 << ""
                                     << "Windows-1251";
        QTest::newRow("KOI8-R") << 1 << ""
                                << "koi8-r";
        QTest::newRow("UTF-8 entry") << 3 << ""
                                     << "utf-8";
        // Entry 1 by itself would give koi8-r and the typed text names utf-8, yet the expected
        // charset is Windows-1251: neither the earlier choice nor the text counts once something
        // has been typed.
        QTest::newRow("text typed over a chosen entry") << 1 << "utf-8"
                                                        << "Windows-1251";
    }
    void charsetFromTheChosenEntryOnly() {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, charset);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        runWith(*w, prompter, CommandId::MetaTagWizard, "TForm5", [&](QDialog& d) {
            auto* box = child<QComboBox>(d, "ComboBox1");
            // The box starts with a charset name, whereas its five entries are Russian
            // descriptions. The text shown at first is therefore not one of the entries.
            QCOMPARE(box->currentText(), QStringLiteral("Windows-1251"));
            QCOMPARE(box->count(), 5);
            if (entry >= 0) {
                // setCurrentIndex() doesn't emit activated(), which Qt keeps for a user's choice,
                // so the test sends it as well. The index is set first because a slot may look at
                // the box as well as at the argument.
                box->setCurrentIndex(entry);
                emit box->activated(entry);
            }
            // Typing has to come after the choice, since the last row is about text that replaces
            // a chosen entry.
            if (!typed.isEmpty())
                retype(box->lineEdit(), typed);
            click(d, "Button1");
        });
        // The closing quote and line break are part of the search, so a charset that merely begins
        // with the expected name doesn't match.
        QVERIFY(w->editor()->editorText().contains("charset=" + charset + "\">\r\n"));
    }

    // The author field is filled from the options at each of the two showings, while the title
    // keeps what was typed, even though the first window was cancelled.
    void authorFollowsTheOptionsEvenAfterAHandEdit() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* userName = child<QLineEdit>(*w->windows().window("TOption"), "Edit1");
        userName->setText(QStringLiteral("Иван"));
        runWith(*w, prompter, CommandId::MetaTagWizard, "TForm5", [](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "Edit2")->text(), QStringLiteral("Иван"));
            // Both fields are edited by hand and then dropped with Button2. The second showing
            // must treat them differently: "hand" gives way to the new name from the options, and
            // "Kept" stays.
            retype(child<QLineEdit>(d, "Edit2"), QStringLiteral("hand"));
            retype(child<QLineEdit>(d, "Edit1"), QStringLiteral("Kept"));
            click(d, "Button2");
        });
        // A new name between the showings proves that the second window reads the options afresh
        // and doesn't repeat the first name.
        userName->setText(QStringLiteral("Пётр"));
        runWith(*w, prompter, CommandId::MetaTagWizard, "TForm5", [](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "Edit2")->text(), QStringLiteral("Пётр"));
            QCOMPARE(child<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Kept"));
            click(d, "Button1");
        });
        QVERIFY(w->editor()->editorText().startsWith(
            "<Title>Kept</Title>\r\n<Meta Http-equiv=\"Content-Type\" Content=\"text/html; "
            "charset=Windows-1251\">\r\n<Meta name=\"author\" Content=\"Пётр\">\r\n"));
    }

    void popupWindowLinkAndKeptValues() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("xy\r\n");
        // Puts the caret between x and y, so the expected text shows the link enclosed by the two
        // letters.
        w->editor()->setCursorPosition(0, 1);
        runWith(*w, prompter, CommandId::PopupWindowWizard, "TForm4", [](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "Edit1")->text(), QStringLiteral("http://"));
            QCOMPARE(child<QLineEdit>(d, "Edit2")->text(), QStringLiteral("600"));
            QCOMPARE(child<QLineEdit>(d, "Edit3")->text(), QStringLiteral("400"));
            QCOMPARE(child<QLineEdit>(d, "Edit4")->text(), QStringLiteral("Name"));
            retype(child<QLineEdit>(d, "Edit2"), QStringLiteral("abc"));
            retype(child<QLineEdit>(d, "Edit3"), QString());
            // Boxes 6 and 7 stand for the sixth and seventh features, so the expected link has
            // Scrollbars=1 and Resizable=1 and 0 for the other five.
            child<QCheckBox>(d, "CheckBox6")->setChecked(true);
            child<QCheckBox>(d, "CheckBox7")->setChecked(true);
            click(d, "Button1");
        });
        QCOMPARE(w->editor()->editorText(),
                 QStringLiteral("x<A HREF=\"#nul\" ONCLICK=\"window.open('http://','','Toolbar=0,"
                                "Location=0,Directories=0,Status=0,Menubar=0,Scrollbars=1,"
                                "Resizable=1,Width=abc,Height=');\">Name</A>y\r\n"));
        // The link went in after the caret, which stays at column 1, right behind the x.
        QCOMPARE(w->editor()->caretColumn(), 1);
        QVERIFY(w->document().documentModified);
        // The second showing starts from what was entered and not from the defaults checked above:
        // the width is still "abc" and box 6 still ticked, while box 1, which was not touched, is
        // still clear.
        runWith(*w, prompter, CommandId::PopupWindowWizard, "TForm4", [](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "Edit2")->text(), QStringLiteral("abc"));
            QVERIFY(child<QCheckBox>(d, "CheckBox6")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "CheckBox1")->isChecked());
            click(d, "Button2");
        });
    }

    void cssDefaultsWrittenAndTheDocumentUntouched() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("doc\r\n");
        w->document().documentModified.set(false);
        // Has to be checked before the command runs, because opening the wizard is what creates
        // the file.
        QVERIFY(!QFile::exists(folder.path("Setting/CreateCSS/style.css"))); // not at start-up
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [&](QDialog& d) {
            QCOMPARE(rulesText(d), kDefaultRules);
            QVERIFY(child<CodeEditor>(d, "AdvMemo1")->isReadOnly());
            // Nothing has been clicked or typed yet, so the file was written by the showing
            // itself. That is also why closing with Button2 below leaves a complete style.css
            // behind.
            QCOMPARE(folder.readFile("Setting/CreateCSS/style.css"), kDefaultRules.toLatin1());
            QCOMPARE(child<QLineEdit>(d, "Edit2")->text(), QStringLiteral("#A6CAF0"));
            QCOMPARE(child<QComboBox>(d, "ComboBox2")->count(), 8);
            click(d, "Button2");
        });
        // The CSS wizard's output goes to files. The open document must keep its text and stay
        // unmodified.
        QCOMPARE(w->editor()->editorText(), QStringLiteral("doc\r\n"));
        QVERIFY(!w->document().documentModified);
        QVERIFY(prompter.messages.isEmpty()); // no show.html: an empty preview, no message
    }

    // The open colour list: Russian names, each whole, and at most 20 rows at once.
    void cssColourListOpensShortWithWholeRussianNames() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [&](QDialog& d) {
            // The hook has to show the dialog for real here, because the list's rows, sizes and
            // position can be measured only on a window that is on the screen.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto* box = child<ColourListBox>(d, "ColorBox2");
            // Ё and ё are listed separately, as they lie outside the ranges А-Я and а-я in
            // Unicode. Spaces and hyphens are allowed for names of several words.
            const QRegularExpression russian(QStringLiteral("^[А-Яа-яЁё -]+$"));
            for (int i = 0; i < box->count(); ++i)
                QVERIFY2(russian.match(box->itemText(i)).hasMatch(), qPrintable(box->itemText(i)));
            // Makes sure the row limit is put to the test: with fewer colours than kMostRows the
            // list would be short anyway.
            QVERIFY(box->count() > ColourListBox::kMostRows);
            box->showPopup();
            QAbstractItemView* list = box->view();
            // The view sits inside a separate top-level popup. Its window() is what must be
            // exposed and, further down, fit on the screen.
            QWidget* popup = list->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            const int rowHeight = list->sizeHintForRow(0);
            // The height must lie between one row less than the limit and the full limit plus 4
            // pixels of tolerance. With a limit of 20 and rows of 20 pixels that is 380 to 404.
            QVERIFY2(list->viewport()->height() <= ColourListBox::kMostRows * rowHeight + 4,
                     qPrintable(QString::number(list->viewport()->height())));
            QVERIFY(list->viewport()->height() >= (ColourListBox::kMostRows - 1) * rowHeight);
            QVERIFY2(list->viewport()->width() >= box->wholeNamesWidth(),
                     qPrintable(QString::number(list->viewport()->width())));
            // Measures with the list's own font, because that is the font the names are drawn in.
            // The width must cover the longest name plus the icon and a margin, so the loop checks
            // the sum for each row.
            const QFontMetrics metrics(list->font());
            for (int row = 0; row < box->count(); ++row)
                QVERIFY(box->wholeNamesWidth() >= metrics.horizontalAdvance(box->itemText(row)) +
                                                      box->iconSize().width() + 40);
            // The current colour must be visible as soon as the list opens, without scrolling.
            QVERIFY(list->visualRect(list->currentIndex()).intersects(list->viewport()->rect()));
            const QRect screen = box->screen()->availableGeometry();
            QVERIFY(screen.contains(popup->geometry()));
            // An open popup takes the mouse input in Qt, so the list is closed before the dialog's
            // button is clicked.
            box->hidePopup();
            click(d, "Button2");
        });
    }

    // One change of a control, and the line of the rules it gives.
    void cssRegeneratesAfterEveryChange_data() {
        // The change is a keyword that the test turns into an action. The expected line differs
        // from the default in each row, so a misspelt keyword, which changes nothing, makes the
        // row fail. Lines count from 0: Body, Td, Link, Visited, Active, Hover.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text colour")
            << "clear Edit1" << 1 << "Td {font-family: Arial; font-size: 10pt; color: ;}";
        QTest::newRow("size 11") << "size 11" << 1
                                 << "Td {font-family: Arial; font-size: 11pt; color: #000080;}";
        QTest::newRow("font with spaces")
            << "font" << 1 << "Td {font-family: Times New Roman; font-size: 10pt; color: #000080;}";
        QTest::newRow("second radio button")
            << "radio" << 2 << "A:Link {color: #008000; text-decoration: none;}";
        // The same click as in the row before, seen from the other side: taking the underline from
        // normal links gives it to the hovered ones.
        QTest::newRow("second radio button, hover")
            << "radio" << 5 << "A:Hover {color: #FF0000; text-decoration: underline;}";
        // Nothing is typed here: the colour is set in the list box, and the rule can follow only
        // if the box passes its code on.
        QTest::newRow("box sets its edit")
            << "navy box" << 4 << "A:Active {color: #000080; text-decoration: none;}";
    }
    void cssRegeneratesAfterEveryChange() {
        QFETCH(QString, change);
        QFETCH(int, line);
        QFETCH(QString, expected);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [&](QDialog& d) {
            // The typed changes go to the line edits of the combo boxes, so values that need not
            // be among the entries, such as size 11, can be entered as well.
            if (change == "clear Edit1")
                retype(child<QLineEdit>(d, "Edit1"), QString());
            else if (change == "size 11")
                retype(child<QComboBox>(d, "ComboBox2")->lineEdit(), QStringLiteral("11"));
            else if (change == "font")
                retype(child<QComboBox>(d, "ComboBox1")->lineEdit(),
                       QStringLiteral("Times New Roman"));
            else if (change == "radio")
                QTest::mouseClick(child<QRadioButton>(d, "RadioButton2"), Qt::LeftButton);
            else if (change == "navy box")
                child<ColourListBox>(d, "ColorBox4")->setColour(QColor(0, 0, 0x80));
            const QStringList lines = rulesText(d).split("\r\n");
            // Six rules, each ended by CR LF, split into seven parts, the last of them empty.
            QCOMPARE(lines.size(), 7);
            QCOMPARE(lines.value(line), expected);
            // Read while the window is still open: the file has to follow each change at once and
            // not wait for a button or for the closing.
            QCOMPARE(folder.readFile("Setting/CreateCSS/style.css"), rulesText(d).toLatin1());
            click(d, "Button2");
        });
    }

    // A typed colour goes into the rules as it is but doesn't move the colour box next to it. At
    // the next showing the edit is back at the box's colour, and the rules are the default ones
    // again.
    void typedColourStaysUntilTheNextShowing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [](QDialog& d) {
            retype(child<QLineEdit>(d, "Edit3"), QStringLiteral("red"));
            QVERIFY(rulesText(d).contains("A:Link {color: red; text-decoration: underline;}"));
            // Still the default link colour #008000, which is 0, 0x80, 0: "red" in the edit has
            // not reached the box.
            QCOMPARE(child<ColourListBox>(d, "ColorBox3")->colour(), QColor(0, 0x80, 0));
            click(d, "Button2");
        });
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "Edit3")->text(), QStringLiteral("#008000"));
            QCOMPARE(rulesText(d), kDefaultRules);
            click(d, "Button2");
        });
    }

    void missingFolderReportedOncePerShowing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // Removed after the start, so that the program finds no folder when the wizard comes to
        // write style.css.
        QVERIFY(QDir(folder.path("Setting/CreateCSS")).removeRecursively());
        // The message is expected to show the path with the platform's own separators, so the
        // search text has to be converted in the same way.
        const QString style = QDir::toNativeSeparators(folder.path("Setting/CreateCSS/style.css"));
        for (int showing = 1; showing <= 2; ++showing) {
            runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [showing](QDialog& d) {
                // Five keys mean five regenerations, and each meets the missing folder, yet one
                // message per showing is allowed. The font is kept between showings, so the keys
                // add up: "ArialSerif" in the first window, "ArialSerifSerif" in the second.
                QTest::keyClicks(child<QComboBox>(d, "ComboBox1")->lineEdit(), "Serif");
                // Still regenerated after every key.
                QVERIFY(rulesText(d).contains("font-family: Arial" +
                                              QString("Serif").repeated(showing) + ";"));
                click(d, "Button2");
            });
            // One message after the first showing and two after the second: the report is held
            // back within a showing but starts anew with the next.
            QCOMPARE(prompter.messages.size(), showing);
            QVERIFY2(prompter.messages.last().text.contains(style),
                     qPrintable(prompter.messages.last().text));
        }
        // The program must report the missing folder and not create it again by itself.
        QVERIFY(!QFile::exists(folder.path("Setting/CreateCSS")));
    }

    void saveWritesTheRules() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        const QString target = folder.path("my.css");
        // The target exists already, so the save must replace its contents and not add to them.
        folder.writeFile("my.css", "old contents, longer than the rules are? no");
        // The answers are used up in the order they are queued: the first click on Button1 gets
        // the accepted path, the second the cancelled one.
        prompter.answerFile({.accepted = true, .path = target, .filterIndex = 1});
        prompter.answerFile({.accepted = false, .path = folder.path("cancelled.css")});
        // Button1 saves and leaves the window open, which is why it can be clicked twice before
        // Button2 closes it.
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [](QDialog& d) {
            click(d, "Button1");
            click(d, "Button1");
            click(d, "Button2");
        });
        QCOMPARE(folder.readFile("my.css"), kDefaultRules.toLatin1());
        // A cancelled file dialog must write nothing, even though the answer carries a path.
        QVERIFY(!QFile::exists(folder.path("cancelled.css")));
        QCOMPARE(prompter.fileRequests.size(), 2);
        const Prompter::FileRequest& r = prompter.fileRequests.first();
        QCOMPARE(r.kind, Prompter::FileRequest::Kind::Save);
        QCOMPARE(r.filters, QStringList({"Стиль CSS (*.css) (*.css)", "Другой (*.*) (*)"}));
        QVERIFY(r.patternsHidden);
        QVERIFY(prompter.messages.isEmpty());
    }

    void saveFailureNamesTheFile() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The folder in this path doesn't exist, so the file can't be opened for writing.
        const QString target = folder.path("no such folder/my.css");
        prompter.answerFile({.accepted = true, .path = target});
        runWith(*w, prompter, CommandId::CssStyleWizard, "TCreateCSS", [](QDialog& d) {
            click(d, "Button1");
            click(d, "Button2");
        });
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QDir::toNativeSeparators(target)));
        // The failed save concerns the chosen file alone: the wizard's own style.css still holds
        // the full rules.
        QCOMPARE(folder.readFile("Setting/CreateCSS/style.css"), kDefaultRules.toLatin1());
    }

    // A wizard wider than its .ui size (its layout needs more) still fits on the screen when the
    // main window sits in the screen's corner.
    void wizardsStayOnTheScreen_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<QString>("window");
        QTest::newRow("meta tags") << CommandId::MetaTagWizard << "TForm5";
        QTest::newRow("pop-up window") << CommandId::PopupWindowWizard << "TForm4";
        QTest::newRow("CSS style") << CommandId::CssStyleWizard << "TCreateCSS";
    }
    void wizardsStayOnTheScreen() {
        QFETCH(CommandId, id);
        QFETCH(QString, window);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        const QRect screen = w->screen()->availableGeometry();
        w->resize(400, 300);
        // The frame's size is known reliably only once the window is on the screen, and the move
        // below is computed from it.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Puts the main window at the lower right. On a screen 1920 wide starting at 0, right() is
        // 1919, so a frame of 400 goes to x = 1519 and ends one pixel before the edge. A wizard
        // placed by its parent alone would then reach past the screen.
        w->move(screen.right() - w->frameGeometry().width(),
                screen.bottom() - w->frameGeometry().height());
        // Filled in by the hook. If the hook stops early it stays a null rectangle, which
        // contains() rejects, so the last check fails as well.
        QRect shown;
        runWith(*w, prompter, id, window.toLatin1().constData(), [&](QDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Taken before the dialog closes, and with the frame, so that the title bar and
            // borders have to fit on the screen too.
            shown = d.frameGeometry();
            d.reject();
        });
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(shown.x())
                                                        .arg(shown.y())
                                                        .arg(shown.width())
                                                        .arg(shown.height())));
    }
};

// Needs a full QApplication, because the tests create widgets and send them mouse and key events.
QTEST_MAIN(WizardsProgramTest)
#include "test_wizards_program.moc"
