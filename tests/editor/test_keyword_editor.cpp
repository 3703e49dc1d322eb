// The keyword editor TTEGEdit and its tree and word files.

#include "app/startup.h"
#include "app/tmain.h"
#include "app/wire_text_tools.h"
#include "core/cp1251.h"
#include "editor/keyword_editor/keyword_files.h"
#include "editor/keyword_editor/teg_edit.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using keyword_files::TreeNode;

namespace {

// Encodes a UTF-8 literal as Windows-1251, the encoding the fixture files are written in, so
// expected bytes can be compared directly: "Тег\r\n" becomes five bytes, one per Cyrillic letter
// plus the line break.
QByteArray cp(const char* utf8) {
    return cp1251::encode(QString::fromUtf8(utf8));
}

// A Setting folder with an HTML tree (Теги with the child Таблицы, then Атрибуты) and its word
// files.
void writeHtmlScheme(const ProgramFolderFixture& folder) {
    QDir(folder.path(QStringLiteral("Setting"))).mkpath(QStringLiteral("HTML"));
    // The single space before Таблицы puts it at level 1, under Теги. Its word file still lies
    // directly in Setting/HTML, because depth in the tree plays no part in the path.
    folder.writeFile(QStringLiteral("Setting/HTML.dat"), cp("Теги\r\n Таблицы\r\nАтрибуты\r\n"));
    folder.writeFile(QStringLiteral("Setting/HTML/Теги.ini"), cp("B\r\nI\r\n"));
    folder.writeFile(QStringLiteral("Setting/HTML/Таблицы.ini"), cp("TABLE\r\nTD\r\n"));
    folder.writeFile(QStringLiteral("Setting/HTML/Атрибуты.ini"), cp("ALIGN\r\n"));
}

// Holds one dialog together with the prompter that records its messages, and reaches the widgets
// by object name. findChild returns null for an unknown name, so a renamed widget crashes the test
// instead of failing a comparison.
struct Editor {
    explicit Editor(const ProgramFolderFixture& folder)
        : dialog(folder.path(QStringLiteral("Setting")), prompter) {}

    QComboBox* schemes() { return dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    QTreeWidget* tree() { return dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }
    QPlainTextEdit* words() { return dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")); }
    QPushButton* button(const char* name) {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    // Walks the tree depth first, so a child's caption follows its parent's. The list therefore
    // checks the order of the nodes but not their nesting.
    QStringList captions() {
        QStringList list;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            list << (*it)->text(0);
        return list;
    }
    // Searches nested nodes too and takes the first match. If nothing matches, value(0) yields
    // null, which leaves no current node, so a misspelt caption shows up later as a wrong box or
    // message.
    void selectNode(const QString& caption) {
        tree()->setCurrentItem(
            tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    }
    // Sets the whole name as one change, unlike keyClicks, which passes through each intermediate
    // text.
    void choose(const QString& scheme) { schemes()->setCurrentText(scheme); }

    // Must stay declared before the dialog: members are built in this order and destroyed in
    // reverse, so the prompter passed to the dialog's constructor exists first and outlives it.
    ScriptedPrompter prompter;
    TTEGEdit dialog;
};

} // namespace

class KeywordEditorTest : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the level rule: each leading space or tab counts as one level, and a line may
    // lie at most one level deeper than the node before it.
    void treeParse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<TreeNode>>("nodes");
        QTest::addColumn<QString>("error");
        QTest::newRow("nested, spaces and tabs")
            << "a\r\n b\r\n\tc\r\n\t\td\r\ne\r\n"
            << QList<TreeNode>{{0, "a"}, {1, "b"}, {1, "c"}, {2, "d"}, {0, "e"}} << "";
        // Going back has no limit: d returns from level 2 to level 0 in one step. The row also
        // covers bare LF breaks and a last line without a break.
        QTest::newRow("back up several levels")
            << "a\n b\n  c\nd" << QList<TreeNode>{{0, "a"}, {1, "b"}, {2, "c"}, {0, "d"}} << "";
        // Three spaces give level 3 where at most 2 is allowed after b. Parsing ends there, so c
        // is dropped although its own level is fine. The space inside "x y" belongs to the
        // caption.
        QTest::newRow("two levels deeper stops")
            << "a\r\n b\r\n   x y\r\nc\r\n"
            << QList<TreeNode>{{0, "a"}, {1, "b"}} << "Invalid level (3) for item \"x y\"";
        // The first line has no node before it, so it must be at level 0; a single space is
        // already an error and leaves no nodes.
        QTest::newRow("first line indented")
            << " a\r\n"
            << QList<TreeNode>{} << "Invalid level (1) for item \"a\"";
        // Blank lines, with or without spaces, make no node and don't alter the level that b is
        // measured against.
        QTest::newRow("blank lines skipped")
            << "a\r\n\r\n  \r\n b" << QList<TreeNode>{{0, "a"}, {1, "b"}} << "";
        QTest::newRow("empty") << "" << QList<TreeNode>{} << "";
    }
    void treeParse() {
        QFETCH(QString, text);
        const keyword_files::TreeParse parse = keyword_files::parseTree(text);
        QFETCH(QList<TreeNode>, nodes);
        QFETCH(QString, error);
        // Nodes are compared in the error rows too, since a failed parse still returns what came
        // before the bad line.
        QCOMPARE(parse.nodes, nodes);
        QCOMPARE(parse.levelError, error);
    }

    void namesThatLeaveTheFolderAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plain") << "Теги" << true;
        // Two dots inside a longer name don't lead to a parent folder, so they are accepted; the
        // names "." and ".." themselves are not.
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("parent path") << "../Setting" << false;
        QTest::newRow("dot") << "." << false;
    }
    void namesThatLeaveTheFolderAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QCOMPARE(keyword_files::isFileNamePart(name), allowed);
        // The path builders signal a refused name by returning an empty path, so callers have to
        // check for that before opening a file.
        QCOMPARE(keyword_files::treeFilePath("/p/Setting", name).isEmpty(), !allowed);
        QCOMPARE(keyword_files::wordFilePath("/p/Setting", "HTML", name).isEmpty(), !allowed);
        // The scheme name becomes a folder in the word file's path, so it must pass the same test
        // as the caption.
        QCOMPARE(keyword_files::wordFilePath("/p/Setting", name, "Теги").isEmpty(), !allowed);
    }

    void wordLinesEndWithCrLf_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("two words") << "A\nB" << QByteArray("A\r\nB\r\n");
        // "A" and "A\n" give the same bytes, because a break ends a line and doesn't start
        // another.
        QTest::newRow("final break adds no line") << "A\n" << QByteArray("A\r\n");
        QTest::newRow("empty") << "" << QByteArray();
        // One empty line is still a line and is written as a bare CRLF, whereas an empty box gives
        // an empty file.
        QTest::newRow("one empty line") << "\n" << QByteArray("\r\n");
        QTest::newRow("Cyrillic") << "Тег" << cp("Тег\r\n");
    }
    void wordLinesEndWithCrLf() {
        QFETCH(QString, box);
        QFETCH(QByteArray, file);
        QCOMPARE(keyword_files::wordFileBytes(keyword_files::wordLines(box)), file);
        // The way back is checked just for texts without a final break: "A\n" is stored as "A\r\n"
        // and reads back as "A", so that break can't survive the round trip.
        if (!box.endsWith('\n'))
            QCOMPARE(keyword_files::wordBoxText(cp1251::decode(file)), box);
    }

    void startsEmptyAndLoadsOnEachChangeOfTheSchemeText() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        QCOMPARE(e.schemes()->currentText(), QString());
        QCOMPARE(e.tree()->topLevelItemCount(), 0);
        QVERIFY(e.button("SpeedButton2")->isEnabled());
        QVERIFY(e.button("SpeedButton3")->isEnabled());

        // Typed letter by letter: each intermediate text is tried as a file, and none of the
        // missing ones is reported, as the typing reached a name that loads.
        e.schemes()->setFocus();
        QTest::keyClicks(e.schemes(), QStringLiteral("HTML"));
        QCOMPARE(e.captions(), (QStringList{"Теги", "Таблицы", "Атрибуты"}));
        QVERIFY(e.tree()->topLevelItem(0)->isExpanded());
        // A missing name is reported after a pause in the typing, so checking at once would prove
        // little. The wait gives a message still pending from H, HT or HTM time to appear.
        QTest::qWait(600);
        QVERIFY(e.prompter.messages.isEmpty());
    }

    void aMissingNameIsToldOnceWhenTheTypingPauses() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        e.schemes()->setFocus();
        QTest::keyClicks(e.schemes(), QStringLiteral("XYZ"));
        QVERIFY(e.prompter.messages.isEmpty()); // not per keystroke
        // Polls while events are processed, because the message comes from a delayed check and not
        // from the key press itself.
        QTRY_COMPARE(e.prompter.messages.size(), 1);
        QVERIFY(e.prompter.messages[0].text.contains(folder.path("Setting/XYZ.dat")));
        // Enter on the same name tells nothing new; another name is told at once on Enter.
        QTest::keyClick(e.schemes(), Qt::Key_Return);
        QCOMPARE(e.prompter.messages.size(), 1);
        QTest::keyClick(e.schemes(), Qt::Key_Backspace);
        QTest::keyClick(e.schemes(), Qt::Key_Return);
        QCOMPARE(e.prompter.messages.size(), 2);
        QVERIFY(e.prompter.messages[1].text.contains(folder.path("Setting/XY.dat")));
        // Backspace changed the name to XY, and Enter has already reported it. The wait shows that
        // the delayed check doesn't report it a second time.
        QTest::qWait(600);
        QCOMPARE(e.prompter.messages.size(), 2);
    }

    void missingTreeFileKeepsThePreviousTree() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        QVERIFY(e.prompter.messages.isEmpty());
        e.choose(QStringLiteral("CSS"));
        QTRY_COMPARE(e.prompter.messages.size(), 1);
        QVERIFY(e.prompter.messages[0].text.contains(folder.path("Setting/CSS.dat")));
        // The box now reads CSS while the tree still shows HTML's nodes: a failed read leaves the
        // tree as it was.
        QCOMPARE(e.captions(), (QStringList{"Теги", "Таблицы", "Атрибуты"}));
    }

    void invalidLevelKeepsTheNodesBeforeIt() {
        ProgramFolderFixture folder;
        folder.writeFile(QStringLiteral("Setting/JS.dat"),
                         cp("Операторы\r\n   Циклы\r\nОбъекты\r\n"));
        Editor e(folder);
        e.choose(QStringLiteral("JS"));
        // Циклы has three leading spaces, level 3, where at most 1 is allowed after Операторы.
        // Loading stops there, so Объекты is missing as well, though it is at level 0.
        QCOMPARE(e.captions(), QStringList{"Операторы"});
        QTRY_COMPARE(e.prompter.messages.size(), 1);
        QCOMPARE(e.prompter.messages[0].text,
                 QStringLiteral("Invalid level (3) for item \"Циклы\""));
    }

    // Selecting a node refills the box from its file without saving the old text or asking about
    // it. STRONG is gone when Теги is selected again, and the file keeps its bytes.
    void unsavedEditIsLostOnNodeChange() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        e.selectNode(QStringLiteral("Теги"));
        QCOMPARE(e.words()->toPlainText(), QStringLiteral("B\nI"));
        e.words()->appendPlainText(QStringLiteral("STRONG"));
        e.selectNode(QStringLiteral("Таблицы"));
        QCOMPARE(e.words()->toPlainText(), QStringLiteral("TABLE\nTD"));
        e.selectNode(QStringLiteral("Теги"));
        QCOMPARE(e.words()->toPlainText(), QStringLiteral("B\nI"));
        QCOMPARE(folder.readFile(QStringLiteral("Setting/HTML/Теги.ini")),
                 QByteArray("B\r\nI\r\n"));
        QVERIFY(e.prompter.messages.isEmpty());
    }

    void applyWithoutNodeWritesNothing() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        e.words()->setPlainText(QStringLiteral("X"));
        const QStringList before = QDir(folder.path("Setting/HTML")).entryList(QDir::Files);
        e.button("SpeedButton3")->click();
        QCOMPARE(QDir(folder.path("Setting/HTML")).entryList(QDir::Files), before);
        // Needs its own check: a path built from an empty caption would end in ".ini", and on Unix
        // entryList without QDir::Hidden leaves out names that start with a dot.
        QVERIFY(!QFile::exists(folder.path("Setting/HTML/.ini")));
        // The buttons are disabled by a successful save; here nothing was saved, so they stay
        // enabled.
        QVERIFY(e.button("SpeedButton2")->isEnabled());
        QVERIFY(e.button("SpeedButton3")->isEnabled());
        QVERIFY(e.prompter.messages.isEmpty());
    }

    void applySavesTheGroupAndDisablesTheButtonsUntilTheNextEdit() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        e.selectNode(QStringLiteral("Таблицы"));
        e.words()->setPlainText(QStringLiteral("TABLE\nTD\nTH"));
        e.button("SpeedButton3")->click();
        // The box text has no final break, yet the last word is written with CRLF like the others.
        QCOMPARE(folder.readFile(QStringLiteral("Setting/HTML/Таблицы.ini")),
                 QByteArray("TABLE\r\nTD\r\nTH\r\n"));
        QVERIFY(!e.button("SpeedButton2")->isEnabled());
        QVERIFY(!e.button("SpeedButton3")->isEnabled());
        e.words()->appendPlainText(QStringLiteral("TR"));
        QVERIFY(e.button("SpeedButton2")->isEnabled());
        QVERIFY(e.button("SpeedButton3")->isEnabled());
    }

    void okAppliesAndCloses() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        Editor e(folder);
        // The dialog must be visible first, otherwise the isVisible check after the click would
        // pass without anything having been closed.
        e.dialog.show();
        e.choose(QStringLiteral("HTML"));
        e.selectNode(QStringLiteral("Атрибуты"));
        e.words()->setPlainText(QStringLiteral("VALIGN"));
        e.button("SpeedButton1")->click();
        QVERIFY(!e.dialog.isVisible());
        QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(folder.readFile(QStringLiteral("Setting/HTML/Атрибуты.ini")),
                 QByteArray("VALIGN\r\n"));
    }

    void badFileNamesFailWithAMessageNamingTheFile() {
        ProgramFolderFixture folder;
        QDir(folder.path(QStringLiteral("Setting"))).mkpath(QStringLiteral("HTML"));
        folder.writeFile(QStringLiteral("Setting/HTML.dat"), cp("a/b\r\n..\r\n"));
        // Lies beside the Setting folder, exactly where the scheme name "../Setting" would lead.
        // If that name were followed, the tree would show Outside.
        folder.writeFile(QStringLiteral("Setting.dat"), cp("Outside\r\n"));
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        e.words()->setPlainText(QStringLiteral("kept"));
        for (const char* caption : {"a/b", ".."}) {
            e.prompter.messages.clear();
            e.selectNode(QString::fromUtf8(caption));
            QCOMPARE(e.prompter.messages.size(), 1);
            // The message shows the path as the plain names would form it, although wordFilePath
            // returns an empty one for them. For ".." that is Setting/HTML/...ini.
            QVERIFY(e.prompter.messages[0].text.contains(folder.path(
                QStringLiteral("Setting/HTML/%1.ini").arg(QString::fromUtf8(caption)))));
            // A failed read leaves the box alone, so text typed before the selection stays in it.
            QCOMPARE(e.words()->toPlainText(), QStringLiteral("kept"));
            e.prompter.messages.clear();
            e.button("SpeedButton3")->click();
            QCOMPARE(e.prompter.messages.size(), 1);
            // A failed save leaves the button enabled, so the user can try again.
            QVERIFY(e.button("SpeedButton3")->isEnabled());
        }
        QVERIFY(!QFile::exists(folder.path(QStringLiteral("Setting/HTML/a/b.ini"))));
        QVERIFY(!QFile::exists(folder.path(QStringLiteral("Setting/HTML/...ini"))));

        // A scheme name pointing out of Setting reads nothing from there.
        e.prompter.messages.clear();
        e.choose(QStringLiteral("../Setting"));
        QTRY_COMPARE(e.prompter.messages.size(), 1);
        QVERIFY(e.prompter.messages[0].text.contains(folder.path("Setting/../Setting.dat")));
        QCOMPARE(e.captions(), (QStringList{"a/b", ".."}));
    }

    void anEmptySchemeNameNeverAddressesAnotherWindowsFile() {
        ProgramFolderFixture folder;
        // With an empty scheme name the folder part would vanish from the path, and the word file
        // of node Text would be this one, which belongs to something else.
        folder.writeFile(QStringLiteral("Setting/Text.ini"), cp("/home/u/a.txt\r\n"));
        folder.writeFile(QStringLiteral("Setting/HTML.dat"), cp("Text\r\n"));
        Editor e(folder);
        e.choose(QStringLiteral("HTML"));
        // Clearing the name leaves HTML's tree in place, so a node can still be selected while no
        // scheme is named. That is the state in which apply must refuse.
        e.choose(QString());
        e.selectNode(QStringLiteral("Text"));
        e.words()->setPlainText(QStringLiteral("overwritten?"));
        e.prompter.messages.clear();
        // Refusal means a false result and one message; the byte comparison below then confirms
        // that the other file is untouched.
        QVERIFY(!e.dialog.apply());
        QCOMPARE(e.prompter.messages.size(), 1);
        QCOMPARE(folder.readFile(QStringLiteral("Setting/Text.ini")), cp("/home/u/a.txt\r\n"));
        QVERIFY(!keyword_files::isFileNamePart(QString()));
        QVERIFY(keyword_files::wordFilePath(folder.path("Setting"), QString(), "Text").isEmpty());
        QVERIFY(keyword_files::wordFilePath(folder.path("Setting"), "CreateCSS", "x")
                    .endsWith("CreateCSS/x.ini"));
    }

    void unwritableWordFileKeepsTheButtonsEnabled() {
        ProgramFolderFixture folder;
        folder.writeFile(QStringLiteral("Setting/SQL.dat"), cp("Запросы\r\n"));
        Editor e(folder); // no folder Setting/SQL: the dialog creates none
        e.choose(QStringLiteral("SQL"));
        e.selectNode(QStringLiteral("Запросы")); // its word file is missing too
        // A missing word file is reported directly on selection, without the pause used for scheme
        // names, so no polling is needed.
        QCOMPARE(e.prompter.messages.size(), 1);
        e.words()->setPlainText(QStringLiteral("Select"));
        e.button("SpeedButton3")->click();
        QCOMPARE(e.prompter.messages.size(), 2);
        // The second message comes from the save, which fails because its folder doesn't exist and
        // isn't created.
        QVERIFY(e.prompter.messages[1].text.contains(folder.path("Setting/SQL/Запросы.ini")));
        QVERIFY(e.button("SpeedButton2")->isEnabled());
        QVERIFY(e.button("SpeedButton3")->isEnabled());
        QVERIFY(!QDir(folder.path("Setting/SQL")).exists());
    }

    void shippedSchemesLoadCompletely_data() {
        QTest::addColumn<QString>("scheme");
        for (const char* scheme : {"HTML", "JS", "VBasic", "CSS", "SQL"})
            QTest::newRow(scheme) << QString::fromLatin1(scheme);
    }
    // Reads the data folder in the source tree instead of a fixture. Each node, parents included,
    // needs a readable word file with at least one line, so a node added to a tree must come with
    // its file.
    void shippedSchemesLoadCompletely() {
        QFETCH(QString, scheme);
        const QString setting = QStringLiteral(TW_SOURCE_DIR "/data/Setting");
        const keyword_files::TextRead tree =
            keyword_files::readTextFile(keyword_files::treeFilePath(setting, scheme));
        QVERIFY(tree.ok);
        const keyword_files::TreeParse parse = keyword_files::parseTree(tree.text);
        // An empty error means the parse reached the end of the file; otherwise the loop below
        // would check just the nodes before the bad line.
        QCOMPARE(parse.levelError, QString());
        QVERIFY(parse.nodes.size() >= 2);
        for (const TreeNode& node : parse.nodes) {
            const keyword_files::TextRead words = keyword_files::readTextFile(
                keyword_files::wordFilePath(setting, scheme, node.caption));
            QVERIFY2(words.ok, qPrintable(node.caption));
            QVERIFY2(!keyword_files::wordLines(words.text).isEmpty(), qPrintable(node.caption));
        }
    }

    void keepsItsContentsBetweenOpenings() {
        ProgramFolderFixture folder;
        writeHtmlScheme(folder);
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        int openings = 0;
        // Runs at each opening in place of a user: the first call fills the dialog, the second
        // checks that the contents are still there, and both close it with SpeedButton2.
        prompter.onWindow(QStringLiteral("TTEGEdit"), [&](QDialog& dialog) {
            dialog.show();
            auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            if (++openings == 1) {
                combo->setCurrentText(QStringLiteral("HTML"));
                memo->setPlainText(QStringLiteral("unsaved"));
            } else {
                auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
                // QCOMPARE leaves its function with a plain return on failure, which doesn't fit
                // the outer lambda because that returns a value. The inner void lambda takes the
                // return, and the dialog is still closed afterwards.
                [&] {
                    QCOMPARE(combo->currentText(), QStringLiteral("HTML"));
                    // Two, not three, since Таблицы is a child of Теги and isn't counted at the
                    // top level.
                    QCOMPARE(tree->topLevelItemCount(), 2);
                    QCOMPARE(memo->toPlainText(), QStringLiteral("unsaved"));
                }();
            }
            dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
            return dialog.result();
        });
        showKeywordEditor(*w);
        showKeywordEditor(*w);
        // The comparisons above sit inside the handler, so without this count the test could pass
        // with the handler not having run.
        QCOMPARE(openings, 2);
        QCOMPARE(prompter.asked, (QStringList{"TTEGEdit", "TTEGEdit"}));
        // The window can still be looked up after closing: it is hidden and not destroyed, which
        // is how its contents last until the next opening.
        QVERIFY(!w->windows().window(QStringLiteral("TTEGEdit"))->isVisible());
    }
};

// Supplies main with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(KeywordEditorTest)
#include "test_keyword_editor.moc"
