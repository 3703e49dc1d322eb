// The script collection in the side panel, driven through the real commands, dialogs and list.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "scripts/add_script_dialog.h"
#include "scripts/delete_script_dialog.h"
#include "scripts/view_script_dialog.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Every test's program starts from these settings. They are written before start-up, and again
// before the second start in leadingBlanksBecomeLevelsOnTheNextRead.
const QStringList kSettings{"[MAIN]", "LogoOnLoad=0", "AutoSave=0"};

// Prepares the program folder and then starts the program on it. The order matters, because the
// settings and the list must be on disk before startProgram runs. With the default argument the
// list is a file of zero bytes. Tests declare folder and prompter before the returned window, so
// the window is destroyed first, while both still exist.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                             const QByteArray& list = QByteArray()) {
    // Both files are overwritten here, so a test that restarts on what an earlier run left behind
    // calls startProgram directly instead.
    folder.writeSettings(kSettings);
    folder.writeFile(QStringLiteral("Scripts/Baze.dat"), list);
    auto w = startProgram(folder.folder(), prompter, QString());
    w->show();
    return w;
}

// Expected file contents go through this because the list and the code files hold cp1251 bytes,
// while the literals here are Unicode. Pure ASCII contents are the same in both, and those tests
// use plain byte strings.
QByteArray lines(const QString& text) {
    return cp1251::encode(text);
}

// What the add dialog did when it was shown.
struct AddOutcome {
    // The defaults stand for a dialog that was not shown, so a test can tell that apart from a
    // dialog that refused the input.
    bool shown = false;
    bool closedByAdd = false;
    QString nameLeft; // the name field as the dialog was left
};

// Types a name and code into the add dialog and presses "Добавить"; when the dialog stays
// open, the user presses "Отмена".
AddOutcome addScript(TMAIN& w, ScriptedPrompter& prompter, const QString& name,
                     const QString& code) {
    AddOutcome outcome;
    // The handler has to be registered before the command runs, since it stands in for the user
    // while the command has the dialog up. It writes to the locals by reference, and its return
    // value is the dialog's result as the command sees it.
    prompter.onWindow(QStringLiteral("TForm2"), [&](QDialog& d) {
        auto& dialog = static_cast<TForm2&>(d);
        outcome.shown = true;
        dialog.nameEdit()->setText(name);
        dialog.codeEditor()->setEditorText(code);
        // The same dialog object serves each showing, so an Accepted result left by an earlier add
        // would make a refused one look closed. Clearing it means that Accepted below can only
        // come from this press.
        dialog.setResult(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton1")),
                          Qt::LeftButton);
        outcome.closedByAdd = dialog.result() == QDialog::Accepted;
        outcome.nameLeft = dialog.nameEdit()->text();
        // Cancel is pressed only when the add button left the dialog open. nameLeft is read before
        // that, so it holds what the refusal left in the field.
        if (!outcome.closedByAdd)
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton2")),
                              Qt::LeftButton);
        return dialog.result();
    });
    // The handler fills outcome during this call, so the struct is complete when it is returned.
    w.commands().run(CommandId::AddScript);
    return outcome;
}

// Flattens the tree in display order, parents before their children, with one '>' for each
// ancestor. A list of A, its child A1 and A1's child deep gives "A", ">A1", ">>deep", so one
// comparison checks order and nesting together.
QStringList names(const QTreeWidget* tree) {
    QStringList out;
    // The iterator takes only a non-const tree. The cast is there for that; nothing is modified.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth, u'>') + (*it)->text(0);
    }
    return out;
}

// Finds an entry by its position in the flattened order that names() also uses, nested entries
// included: in A, A1, A2, B with A1 and A2 under A, row 3 is B. A row past the end gives null,
// which the callers here do not check for.
QTreeWidgetItem* item(TMAIN& w, int row) {
    QTreeWidgetItemIterator it(w.scriptTree());
    for (int i = 0; i < row && *it; ++i)
        ++it;
    return *it;
}

// A real click on the row-th displayed entry.
void click(TMAIN& w, int row) {
    // visualItemRect works in viewport coordinates, and the viewport is the widget that receives
    // the list's mouse events, so the click is sent there and not to the tree itself. The entry
    // has to be on display, which for a nested one means that its parents are expanded.
    QTreeWidget* tree = w.scriptTree();
    const QRect r = tree->visualItemRect(item(w, row));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

void doubleClick(TMAIN& w, int row) {
    QTreeWidget* tree = w.scriptTree();
    const QRect r = tree->visualItemRect(item(w, row));
    // As the mouse does it: a click, then the second press arrives as the double-click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// The state of the three commands that depend on the list's selection and focus. The initialisers
// in the tests rely on this member order: delete, up, down.
struct Enabled {
    bool remove, up, down;
    // QCOMPARE needs operator==; the defaulted one compares all three flags.
    friend bool operator==(const Enabled&, const Enabled&) = default;
};

// Reads the actions themselves, so it sees what a menu entry or button bound to them would see.
Enabled enabled(TMAIN& w) {
    return {w.commands().action(CommandId::DeleteScript)->isEnabled(),
            w.commands().action(CommandId::ScriptUp)->isEnabled(),
            w.commands().action(CommandId::ScriptDown)->isEnabled()};
}

// QCOMPARE finds this overload through the argument's namespace and prints its text when a
// comparison fails: {true, false, true} reads "delete=1 up=0 down=1". The test library frees the
// result with delete[], hence qstrdup.
char* toString(const Enabled& e) {
    return qstrdup(QStringLiteral("delete=%1 up=%2 down=%3")
                       .arg(e.remove)
                       .arg(e.up)
                       .arg(e.down)
                       .toLatin1()
                       .constData());
}

// What the viewer showed, and presses one of its buttons.
struct Viewed {
    // Stays false when the viewer did not open, for example because the code file could not be
    // read.
    bool shown = false;
    QString heading;
    QString text;
    // An empty selection is 0, so -1 can only mean that the viewer was not shown.
    int selectionLength = -1;
};

// Opens the viewer by double-clicking the row, records what it shows, then optionally replaces the
// code and presses the named button. SpeedButton1 inserts the code into the document; SpeedButton2
// leaves without inserting. An empty edit means the code is left as it was.
Viewed view(TMAIN& w, ScriptedPrompter& prompter, int row, const char* button,
            const QString& edit = QString()) {
    Viewed viewed;
    prompter.onWindow(QStringLiteral("TForm3"), [&](QDialog& d) {
        auto& dialog = static_cast<TForm3&>(d);
        viewed.shown = true;
        viewed.heading = dialog.heading()->text();
        // Recorded before any edit is typed, so text is what the viewer loaded and not what the
        // test put there.
        viewed.text = dialog.codeEditor()->editorText();
        viewed.selectionLength = dialog.codeEditor()->selectionLength();
        if (!edit.isEmpty())
            dialog.codeEditor()->setEditorText(edit);
        // The viewer object is reused as well, so a result from an earlier showing must not be
        // returned for this one.
        dialog.setResult(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        return dialog.result();
    });
    doubleClick(w, row);
    return viewed;
}

// Answers the delete confirmation with "Удалить", noting the name it showed.
QString confirmDelete(TMAIN& w, ScriptedPrompter& prompter) {
    // Stays empty if the dialog is not shown. The command works on the list's current selection,
    // so the caller has to select an entry first.
    QString shownName;
    prompter.onWindow(QStringLiteral("TDeleteScript"), [&](QDialog& d) {
        shownName = static_cast<TDeleteScript&>(d).nameLabel()->text();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("SpeedButton1")),
                          Qt::LeftButton);
        return d.result();
    });
    w.commands().run(CommandId::DeleteScript);
    return shownName;
}

// Lists files, folders and hidden entries below dir, so that a stray file of any of these kinds
// shows up in a comparison. Cutting off dir's length leaves names such as "/Baze.dat", independent
// of where the fixture put its folder.
QStringList filesUnder(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(dir.size());
    // The directory iterator promises no order; sorting makes two listings comparable.
    out.sort();
    return out;
}

// While it lives, this thread obeys file permissions as an ordinary user does (tests run as root,
// who writes into read-only folders): the capabilities that override them are dropped.
class PermissionsHold {
public:
    // Leaves m_ok true when permissions hold, either because the user is not root or because the
    // capabilities were dropped. On failure it stays false and nothing has been changed, so the
    // test can skip.
    PermissionsHold() {
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        // The untouched sets are kept in m_saved, because the destructor has to put back exactly
        // what was there.
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Version 3 of the interface splits the capability bits over two 32-bit structs, so two
        // are passed even though only the first is changed.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // CAP_DAC_OVERRIDE is bit 1 and CAP_DAC_READ_SEARCH bit 2, so the mask removes 2 + 4 = 6
        // from the first word. Only the effective set shrinks. The permitted set keeps both bits,
        // and without them there the destructor could not raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // m_dropped is separate from m_ok because an ordinary user is fine without anything
        // dropped, and then there is nothing to restore.
        m_ok = m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionsHold() {
        // Going on without the capabilities would change the conditions for all later tests in
        // this process, so a failed restore ends the run.
        if (m_dropped && syscall(SYS_capset, &m_header, m_saved) != 0)
            qFatal("cannot restore the capabilities");
    }
    // A copy would restore the capabilities a second time, possibly while the other hold is still
    // meant to be in force.
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;
    bool ok() const { return m_ok; }

private:
    // The 0 is the process id field and stands for the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
    bool m_dropped = false;
};

} // namespace

// Lets Enabled be the type of a test data column. The macro has to be used at global scope, which
// is why it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Enabled)

class ScriptCollectionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so that whatever goes by the default QLocale behaves the same on
    // machines with other language settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void addWritesTheCodeFileAndTheList() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, lines("Часы\r\n"));
        const AddOutcome added =
            addScript(*w, prompter, QStringLiteral("Меню"), QStringLiteral("var a;\r\n\tb();"));
        QVERIFY(added.closedByAdd);
        QCOMPARE(names(w->scriptTree()), (QStringList{"Часы", "Меню"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), lines("Часы\r\nМеню\r\n"));
        // The file holds the editor's form of the code and not the typed one: the tab at the line
        // start has become four spaces, and the last line has gained a line end.
        QCOMPARE(folder.readFile("Scripts/Меню.js"), lines("var a;\r\n    b();\r\n"));
        // The next showing starts empty.
        auto* dialog = qobject_cast<TForm2*>(w->windows().window(QStringLiteral("TForm2")));
        QVERIFY(dialog->nameEdit()->text().isEmpty());
        // An editor without text still reports one line end, so this is the empty state.
        QCOMPARE(dialog->codeEditor()->editorText(), QStringLiteral("\r\n"));
        QVERIFY(prompter.messages.isEmpty());
        // Adding to the collection is no edit of the open document.
        QVERIFY(!w->document().documentModified);
    }

    void emptyNameDoesNothing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        const AddOutcome added = addScript(*w, prompter, QString(), QStringLiteral("code"));
        QVERIFY(added.shown);
        QVERIFY(!added.closedByAdd);
        // Neither an entry nor a ".js" file without a name may appear. The helper has pressed
        // cancel by now, so these checks cover the refused add and the cancel together.
        QCOMPARE(w->scriptTree()->topLevelItemCount(), 0);
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray());
        QCOMPARE(filesUnder(folder.path("Scripts")), QStringList{"/Baze.dat"});
    }

    void cancelKeepsWhatWasTypedAndStillWritesTheList() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, lines("a\r\n"));
        // With the file gone, its presence afterwards proves that the cancelled dialog caused a
        // write, and its contents must have come from the list in memory.
        QFile::remove(folder.path("Scripts/Baze.dat"));
        prompter.onWindow(QStringLiteral("TForm2"), [](QDialog& d) {
            auto& dialog = static_cast<TForm2&>(d);
            dialog.nameEdit()->setText(QStringLiteral("half"));
            dialog.codeEditor()->setEditorText(QStringLiteral("typed"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton2")),
                              Qt::LeftButton);
            return dialog.result();
        });
        w->commands().run(CommandId::AddScript);
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("a\r\n"));
        auto* dialog = qobject_cast<TForm2*>(w->windows().window(QStringLiteral("TForm2")));
        // Only a successful add empties the dialog. After a cancel the same object still holds the
        // name and the code for the next showing.
        QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("half"));
        QCOMPARE(dialog->codeEditor()->editorText(), QStringLiteral("typed\r\n"));
    }

    void duplicateNamesShareOneFile() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        addScript(*w, prompter, QStringLiteral("dup"), QStringLiteral("first"));
        addScript(*w, prompter, QStringLiteral("dup"), QStringLiteral("second"));
        // The list keeps both entries, but each maps to dup.js, so the second add has overwritten
        // the first one's code.
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("dup\r\ndup\r\n"));
        QCOMPARE(folder.readFile("Scripts/dup.js"), QByteArray("second\r\n"));
        for (int row : {0, 1}) {
            const Viewed v = view(*w, prompter, row, "SpeedButton2");
            QVERIFY(v.shown);
            QCOMPARE(v.text, QStringLiteral("second\r\n"));
        }

        click(*w, 0);
        QCOMPARE(confirmDelete(*w, prompter), QStringLiteral("dup"));
        // Deleting one of the two entries removes the shared file. The other entry stays in the
        // list with no code behind it, and the next step relies on that.
        QVERIFY(!QFile::exists(folder.path("Scripts/dup.js")));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("dup\r\n"));

        // The two views above have already recorded TForm3, so the record is emptied before
        // checking that the viewer is not asked for again.
        prompter.asked.clear();
        const Viewed v = view(*w, prompter, 0, "SpeedButton2");
        QVERIFY(!v.shown);
        QVERIFY(!prompter.asked.contains(QStringLiteral("TForm3")));
        // The missing file is reported once, by its path, in place of the viewer.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(folder.path("Scripts/dup.js")));
    }

    void leadingBlanksBecomeLevelsOnTheNextRead() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        {
            auto w = start(folder, prompter);
            addScript(*w, prompter, QStringLiteral("  first"), QStringLiteral("1"));
            addScript(*w, prompter, QStringLiteral("parent"), QStringLiteral("2"));
            addScript(*w, prompter, QStringLiteral("\tchild"), QStringLiteral("3"));
            addScript(*w, prompter, QStringLiteral(" second"), QStringLiteral("4"));
            QCOMPARE(names(w->scriptTree()),
                     (QStringList{"  first", "parent", "\tchild", " second"})); // as typed
            QCOMPARE(folder.readFile("Scripts/Baze.dat"),
                     QByteArray("  first\r\nparent\r\n\tchild\r\n second\r\n"));
            // The code file takes the name as typed, leading tab included, while the entry is
            // displayed as "child" after the next start.
            QCOMPARE(folder.readFile("Scripts/\tchild.js"), QByteArray("3\r\n"));
            // The inner block ends the first run completely before the second one starts on the
            // same folder.
            QVERIFY(w->close());
        }
        folder.writeSettings(kSettings);
        // Not through start(), which would replace the list that this test wants read back.
        // "\tchild" and " second" have one blank each and land one level below parent, while the
        // two blanks of "  first" are dropped.
        auto w = startProgram(folder.folder(), prompter, QString());
        // The first line's blanks never count; on later lines each is one level.
        QCOMPARE(names(w->scriptTree()), (QStringList{"first", "parent", ">child", ">second"}));
        QVERIFY(prompter.messages.isEmpty());
    }

    void deletingTheLastEntryLeavesZeroBytes() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        addScript(*w, prompter, QStringLiteral("only"), QStringLiteral("x"));
        click(*w, 0);
        confirmDelete(*w, prompter);
        QCOMPARE(w->scriptTree()->topLevelItemCount(), 0);
        // Existence is checked apart from the contents: the list must be an empty file, not a
        // removed one.
        QVERIFY(QFile::exists(folder.path("Scripts/Baze.dat")));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray());
        // Delete stays enabled although no entry is left, and both moves are off.
        QCOMPARE(enabled(*w), (Enabled{true, false, false}));
        QCOMPARE(filesUnder(folder.path("Scripts")), QStringList{"/Baze.dat"});
    }

    void deleteCancelledChangesNothing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "a\r\nb\r\n");
        // Written after start-up, which works because a code file is not needed until its entry is
        // viewed or deleted.
        folder.writeFile("Scripts/a.js", "code\r\n");
        click(*w, 0);
        prompter.answer(QStringLiteral("TDeleteScript"), QDialog::Rejected);
        w->commands().run(CommandId::DeleteScript);
        // Without this check the test would also pass if the command had done nothing at all.
        QCOMPARE(prompter.asked.count(QStringLiteral("TDeleteScript")), 1);
        QCOMPARE(names(w->scriptTree()), (QStringList{"a", "b"}));
        QVERIFY(QFile::exists(folder.path("Scripts/a.js")));
    }

    void sortingEmptyOrOneEntryStillWrites_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one entry") << QByteArray("one\r\n");
    }
    void sortingEmptyOrOneEntryStillWrites() {
        QFETCH(QByteArray, list);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, list);
        // There is nothing to reorder in either case, so only a file that comes back shows that
        // the sort wrote the list.
        QFile::remove(folder.path("Scripts/Baze.dat"));
        w->commands().run(CommandId::SortScripts);
        QVERIFY(QFile::exists(folder.path("Scripts/Baze.dat")));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), list);
    }

    void sortAddSortAgain() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, lines("Яблоко\r\nбанан\r\nАрбуз\r\n"));
        click(*w, 2); // "Арбуз" is selected before the sort
        w->commands().run(CommandId::SortScripts);
        // The lower-case "банан" stands between the two capitalised names. Plain code point order
        // would put it last, because Cyrillic capitals come before the small letters.
        QCOMPARE(names(w->scriptTree()), (QStringList{"Арбуз", "банан", "Яблоко"}));
        // The selection belongs to the entry and not to the row: it has moved from row 2 to row 0
        // with "Арбуз".
        QCOMPARE(w->scriptTree()->selectedItems().value(0)->text(0), QStringLiteral("Арбуз"));
        addScript(*w, prompter, QStringLiteral("вишня"), QStringLiteral("v"));
        // An add appends at the end even after a sort, so the order is not kept up by itself.
        // "вишня" gets to its place only with the second sort.
        QCOMPARE(names(w->scriptTree()), (QStringList{"Арбуз", "банан", "Яблоко", "вишня"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"),
                 lines("Арбуз\r\nбанан\r\nЯблоко\r\nвишня\r\n"));
        w->commands().run(CommandId::SortScripts);
        QCOMPARE(names(w->scriptTree()), (QStringList{"Арбуз", "банан", "вишня", "Яблоко"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"),
                 lines("Арбуз\r\nбанан\r\nвишня\r\nЯблоко\r\n"));
    }

    void sortIsCaseSensitiveAtEveryLevel() {
        // Whichever of "a" and "A" the locale puts first, both orders of the file give it: a
        // comparison that ignored case would leave each as it was.
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto one = start(folder, prompter, "z\r\n\tb\r\n\tA\r\n\ta\r\nA\r\na\r\n");
        // The three top-level entries come first among themselves, and z's children are sorted as
        // a group of their own. The flattened result is a/A, A/a, z, two children a/A in the
        // locale's order, and then b at index 5.
        one->commands().run(CommandId::SortScripts);
        const QStringList sorted = names(one->scriptTree());
        ProgramFolderFixture other;
        auto two = start(other, prompter, "a\r\nA\r\nz\r\n\ta\r\n\tb\r\n\tA\r\n");
        two->commands().run(CommandId::SortScripts);
        // The second file holds the same entries with each a/A pair the other way round, so equal
        // results show that the order does not depend on the input.
        QCOMPARE(names(two->scriptTree()), sorted);
        QVERIFY(sorted.mid(0, 2) == (QStringList{"a", "A"}) ||
                sorted.mid(0, 2) == (QStringList{"A", "a"}));
        QCOMPARE(sorted.at(2), QStringLiteral("z"));
        QCOMPARE(sorted.at(5), QStringLiteral(">b"));
    }

    void movesSwapNeighboursAndWrite() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "a\r\nb\r\nc\r\n");
        click(*w, 1);
        w->commands().run(CommandId::ScriptUp);
        QCOMPARE(names(w->scriptTree()), (QStringList{"b", "a", "c"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("b\r\na\r\nc\r\n"));
        // The moved entry stays selected, which is what lets the two downs below carry on with b
        // without another click: b, a, c becomes a, b, c and then a, c, b.
        QCOMPARE(w->scriptTree()->selectedItems().value(0)->text(0), QStringLiteral("b"));
        QCOMPARE(enabled(*w), (Enabled{true, false, true})); // b is first now
        w->commands().run(CommandId::ScriptDown);
        w->commands().run(CommandId::ScriptDown);
        QCOMPARE(names(w->scriptTree()), (QStringList{"a", "c", "b"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("a\r\nc\r\nb\r\n"));
        QCOMPARE(enabled(*w), (Enabled{true, true, false})); // last: down is not offered
        w->commands().run(CommandId::ScriptDown);            // a disabled command does nothing
        QCOMPARE(names(w->scriptTree()), (QStringList{"a", "c", "b"}));
    }

    void nestedEntriesMoveBySiblings_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QByteArray>("written");
        // In flattened order the rows are 0 = A, 1 = A1, 2 = A2 and 3 = B; the row column below
        // counts that way.
        const QByteArray tree = "A\r\n\tA1\r\n\tA2\r\nB\r\n";
        // B does not jump over A and its children. It takes the place of the entry displayed above
        // it, A2, and so becomes a child of A between A1 and A2.
        QTest::newRow("up under the entry above")
            << tree << 3 << CommandId::ScriptUp << QStringList{"A", ">A1", ">B", ">A2"}
            << QByteArray("A\r\n\tA1\r\n\tB\r\n\tA2\r\n");
        QTest::newRow("up among children")
            << tree << 2 << CommandId::ScriptUp << QStringList{"A", ">A2", ">A1", "B"}
            << QByteArray("A\r\n\tA2\r\n\tA1\r\nB\r\n");
        // A goes past B together with A1 and A2, so a move takes the whole branch along.
        QTest::newRow("down past a sibling with its children")
            << tree << 0 << CommandId::ScriptDown << QStringList{"B", "A", ">A1", ">A2"}
            << QByteArray("B\r\nA\r\n\tA1\r\n\tA2\r\n");
        QTest::newRow("down among children")
            << tree << 1 << CommandId::ScriptDown << QStringList{"A", ">A2", ">A1", "B"}
            << QByteArray("A\r\n\tA2\r\n\tA1\r\nB\r\n");
    }
    void nestedEntriesMoveBySiblings() {
        QFETCH(QByteArray, list);
        QFETCH(int, row);
        QFETCH(CommandId, command);
        QFETCH(QStringList, after);
        QFETCH(QByteArray, written);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, list);
        QCOMPARE(names(w->scriptTree()), (QStringList{"A", ">A1", ">A2", "B"}));
        // Taken before the move, because afterwards the same row holds a different entry.
        const QString moved = item(*w, row)->text(0);
        click(*w, row);
        w->commands().run(command);
        QCOMPARE(names(w->scriptTree()), after);
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), written);
        // The selection has to follow the entry in all four cases, including the one where B
        // changes its parent.
        QCOMPARE(w->scriptTree()->selectedItems().value(0)->text(0), moved);
    }

    void nestedEntryIsDeletedAndViewedBySelection() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "A\r\n\tA1\r\n\t\tdeep\r\nB\r\n");
        folder.writeFile("Scripts/deep.js", "deep code\r\n");
        const Viewed v = view(*w, prompter, 2, "SpeedButton2");
        // The heading is the entry's own name, without its parents or level marks, and the code
        // file is likewise found by that name alone.
        QCOMPARE(v.heading, QStringLiteral("deep"));
        QCOMPARE(v.text, QStringLiteral("deep code\r\n"));
        click(*w, 1);
        QCOMPARE(confirmDelete(*w, prompter), QStringLiteral("A1"));
        // Deleting A1 takes its child deep out of the list as well; it is not moved up to A.
        QCOMPARE(names(w->scriptTree()), (QStringList{"A", "B"}));
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("A\r\nB\r\n"));
    }

    // The delete and move commands' enabling, event by event.
    void enablingTable_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("row");
        QTest::addColumn<Enabled>("expected");
        const QByteArray three = "a\r\nb\r\nc\r\n";
        // The row is unused for this event, hence -1. Until the list has had the focus, all three
        // commands are off.
        QTest::newRow("start-up") << three << "none" << -1 << Enabled{false, false, false};
        QTest::newRow("select first") << three << "select" << 0 << Enabled{true, false, true};
        QTest::newRow("select middle") << three << "select" << 1 << Enabled{true, true, true};
        QTest::newRow("select last") << three << "select" << 2 << Enabled{true, true, false};
        // The only entry is first and last at once, so neither move is possible.
        QTest::newRow("select the only entry")
            << QByteArray("a\r\n") << "select" << 0 << Enabled{true, false, false};
        QTest::newRow("click middle") << three << "click" << 1 << Enabled{true, true, true};
        QTest::newRow("click the selected entry after the focus left")
            << three << "reclick" << 2 << Enabled{true, true, false};
        // A click beside the entries clears the selection: delete has nothing to act on.
        QTest::newRow("click below the entries")
            << three << "click below" << 0 << Enabled{true, false, false};
        QTest::newRow("after move up to the top")
            << three << "up" << 1 << Enabled{true, false, true};
        QTest::newRow("after move down to the bottom")
            << three << "down" << 1 << Enabled{true, true, false};
        // The state after a delete does not follow the position rule of the select rows: with two
        // entries left both moves are on, and with one left only delete is.
        QTest::newRow("after delete, two left")
            << three << "delete" << 0 << Enabled{true, true, true};
        QTest::newRow("after delete with the confirmation on screen")
            << three << "shown delete" << 0 << Enabled{true, true, true};
        QTest::newRow("after delete, one left")
            << QByteArray("a\r\nb\r\n") << "delete" << 1 << Enabled{true, false, false};
        QTest::newRow("focus to the editor")
            << three << "focus out" << 1 << Enabled{false, false, false};
        QTest::newRow("context menu keeps the commands")
            << three << "menu" << 1 << Enabled{true, true, true};
        // The button moves b from the middle to the end, so up remains and down goes off.
        QTest::newRow("an icon button keeps the list focused")
            << three << "button" << 1 << Enabled{true, true, false};
        // The move commands follow the selected entry to where the sort put it.
        QTest::newRow("sort takes the first entry to the end")
            << QByteArray("c\r\na\r\nb\r\n") << "sort" << 0 << Enabled{true, true, false};
        QTest::newRow("sort takes the last entry to the top")
            << QByteArray("b\r\nc\r\na\r\n") << "sort" << 2 << Enabled{true, false, true};
        QTest::newRow("sort with the focus elsewhere leaves the commands off")
            << QByteArray("c\r\na\r\nb\r\n") << "sort unfocused" << 0
            << Enabled{false, false, false};
        // First and last are judged among siblings. A1 is the second row on display but the first
        // child, so up is off. A2 has B below it, yet down is off because it is the last child.
        QTest::newRow("nested: first child") << QByteArray("A\r\n\tA1\r\n\tA2\r\nB\r\n") << "select"
                                             << 1 << Enabled{true, false, true};
        QTest::newRow("nested: last child") << QByteArray("A\r\n\tA1\r\n\tA2\r\nB\r\n") << "select"
                                            << 2 << Enabled{true, true, false};
        QTest::newRow("nested: last top-level entry")
            << QByteArray("A\r\n\tA1\r\n\tA2\r\nB\r\n") << "select" << 3
            << Enabled{true, true, false};
    }
    void enablingTable() {
        QFETCH(QByteArray, list);
        QFETCH(QString, event);
        QFETCH(int, row);
        QFETCH(Enabled, expected);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, list);
        // A window that is not on screen yet cannot take the focus, and most of these cases depend
        // on focus changes.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTreeWidget* tree = w->scriptTree();
        if (event == "select") {
            // This case selects from code, so it covers enabling without any mouse event.
            tree->setFocus();
            tree->setCurrentItem(item(*w, row));
        } else if (event == "click") {
            click(*w, row);
        } else if (event == "reclick") {
            click(*w, row);
            w->editor()->setFocus();
            QCoreApplication::processEvents();
            // Confirms that losing the focus turned the commands off; otherwise the click below
            // would prove nothing.
            QCOMPARE(enabled(*w), (Enabled{false, false, false}));
            tree->setFocus();
            // The entry is already selected, so this click changes no selection. The commands have
            // to come back on all the same.
            click(*w, row);
        } else if (event == "click below") {
            click(*w, row);
            // Delete is turned off by hand, so the expected enabled state shows that the click on
            // the empty area turned it on again.
            w->commands().action(CommandId::DeleteScript)->setEnabled(false);
            // Three pixels above the viewport's lower edge, which is below the last entry as long
            // as the short list does not fill the viewport.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              QPoint(5, tree->viewport()->height() - 3));
        } else if (event == "up" || event == "down") {
            click(*w, row);
            w->commands().run(event == "up" ? CommandId::ScriptUp : CommandId::ScriptDown);
        } else if (event == "delete") {
            click(*w, row);
            confirmDelete(*w, prompter);
        } else if (event == "shown delete") {
            click(*w, row);
            // Checked after the command has returned, because QVERIFY contains a plain return and
            // cannot be used in a lambda that returns a value.
            bool active = false;
            prompter.onWindow(QStringLiteral("TDeleteScript"), [&](QDialog& d) -> int {
                // Unlike the plain delete case, the dialog is really shown and activated here, so
                // the main window stops being active while the command is running.
                d.show();
                d.activateWindow();
                // Activation arrives asynchronously. Pressing the button sooner could end the
                // dialog before the main window had noticed the change.
                active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; });
                QCoreApplication::processEvents();
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("SpeedButton1")),
                                  Qt::LeftButton);
                return d.result();
            });
            w->commands().run(CommandId::DeleteScript);
            QVERIFY(active);
            QCOMPARE(names(tree), (QStringList{"b", "c"}));
            // Returns here instead of going on to the common checks, since the event processing
            // there could change the focus and with it the state.
            QCOMPARE(enabled(*w), expected); // before the focus moves on
            return;
        } else if (event == "sort" || event == "sort unfocused") {
            click(*w, row);
            if (event == "sort unfocused") {
                // The focus leaves before the sort, so the sort must not switch the commands on
                // for a list that no longer has it.
                w->editor()->setFocus();
                QCoreApplication::processEvents();
            }
            w->commands().run(CommandId::SortScripts);
        } else if (event == "focus out") {
            click(*w, row);
            w->editor()->setFocus();
            QCoreApplication::processEvents();
        } else if (event == "menu") {
            click(*w, row);
            auto* menu = w->findChild<QMenu*>(QStringLiteral("PopupMenu3"));
            // popup() returns at once where exec() would wait, so the state can be read while the
            // menu is open.
            menu->popup(tree->mapToGlobal(QPoint(5, 5)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QCoreApplication::processEvents();
            QCOMPARE(enabled(*w), expected);
            menu->close();
        } else if (event == "button") {
            click(*w, row);
            auto* down = w->findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
            // A button that took the focus on a click would take it from the list, and the
            // commands would go off.
            QCOMPARE(down->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(down, Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(tree->hasFocus());
            // Each line of the list is three bytes, so byte 3 is the name in row 1, here "b". It
            // has to be in the last row now.
            QCOMPARE(names(tree).at(2), QString::fromLatin1(list.mid(3, 1)));
        }
        // Lets pending focus and selection events take effect before the state is read.
        QCoreApplication::processEvents();
        QCOMPARE(enabled(*w), expected);
        QVERIFY(w->commands().action(CommandId::AddScript)->isEnabled());
        QVERIFY(w->commands().action(CommandId::SortScripts)->isEnabled());
    }

    void insertGoesBeforeTheSelectionAndKeepsIt() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "s\r\n");
        // Tabs and a missing final line end are deliberate: they make the text in the file differ
        // from what the editor shows.
        folder.writeFile("Scripts/s.js", "\tif (a)\r\n\t\tb();");
        CodeEditor* editor = w->editor();
        editor->setEditorText(QStringLiteral("hello world"));
        // Six characters in and five long selects "world" in "hello world".
        editor->setSelectionStart(6);
        editor->setSelectionLength(5);
        const Viewed v = view(*w, prompter, 0, "SpeedButton1");
        QCOMPARE(v.heading, QStringLiteral("s"));
        QCOMPARE(v.text, QStringLiteral("    if (a)\r\n        b();\r\n"));
        // The two lines are 12 and 14 characters with their line ends, 26 together. The selection
        // covers 24, all but the closing line end.
        QCOMPARE(v.selectionLength, int(v.text.size()) - 2); // all of it
        const QString inserted = QStringLiteral("    if (a)\r\n        b();\r\n");
        QCOMPARE(editor->editorText(), "hello " + inserted + "world\r\n");
        QCOMPARE(editor->selectedText(), QStringLiteral("world"));
        // The 26 inserted characters push the start of the selection from 6 to 32, while the
        // selected word stays the same.
        QCOMPARE(editor->selectionStart(), 6 + int(inserted.size()));
        QVERIFY(w->document().documentModified);
        auto* viewer = qobject_cast<TForm3*>(w->windows().window(QStringLiteral("TForm3")));
        // After an insert the viewer is emptied; leaving through the other button keeps its
        // contents, as viewerWithNothingSelectedKeepsWhatItShowed checks.
        QCOMPARE(viewer->codeEditor()->editorText(), QStringLiteral("\r\n")); // cleared
        // Expanding the tabs affects the document only. The script's file keeps its original
        // bytes.
        QCOMPARE(folder.readFile("Scripts/s.js"), QByteArray("\tif (a)\r\n\t\tb();"));
    }

    void codeFileThatIsNoRegularFileIsNotOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
    }
    void codeFileThatIsNoRegularFileIsNotOpened() {
        QFETCH(QString, kind);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "odd\r\n");
        const QString path = folder.path("Scripts/odd.js");
        // Opening a pipe for reading waits until someone opens it for writing, so the program has
        // to look at the kind of file before it opens it.
        if (kind == "pipe")
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        else
            QVERIFY(QDir().mkdir(path));
        const Viewed v = view(*w, prompter, 0, "SpeedButton2"); // a pipe would block here
        QVERIFY(!v.shown);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(path));
    }

    void viewerEditsAreNeverWrittenBack() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "s\r\n");
        folder.writeFile("Scripts/s.js", "original\r\n");
        w->editor()->setEditorText(QStringLiteral("doc"));
        view(*w, prompter, 0, "SpeedButton2", QStringLiteral("changed"));
        QCOMPARE(folder.readFile("Scripts/s.js"), QByteArray("original\r\n"));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("doc\r\n"));
        // Neither setting the editor's text from the test nor closing the viewer counts as a
        // modification.
        QVERIFY(!w->document().documentModified);
        // Changed and inserted: the document gets the change, the file does not.
        view(*w, prompter, 0, "SpeedButton1", QStringLiteral("changed"));
        // The document has no selection here, and the code goes in at the start of the text,
        // before "doc".
        QCOMPARE(w->editor()->editorText(), QStringLiteral("changed\r\ndoc\r\n"));
        QCOMPARE(folder.readFile("Scripts/s.js"), QByteArray("original\r\n"));
    }

    void viewerWithNothingSelectedKeepsWhatItShowed() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "s\r\n");
        folder.writeFile("Scripts/s.js", "kept\r\n");
        // This first showing fills the viewer; SpeedButton2 then leaves the text in place for the
        // second one.
        view(*w, prompter, 0, "SpeedButton2");
        w->scriptTree()->clearSelection();
        Viewed again;
        // This handler presses nothing and only records the text, then returns 0 as the result.
        prompter.onWindow(QStringLiteral("TForm3"), [&](QDialog& d) {
            again.shown = true;
            again.text = static_cast<TForm3&>(d).codeEditor()->editorText();
            return 0;
        });
        QWidget* viewport = w->scriptTree()->viewport();
        // Double-clicks the empty area below the entry, so there is no selected entry from which a
        // new code could be loaded.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 3));
        QVERIFY(again.shown);
        QCOMPARE(again.text, QStringLiteral("kept\r\n"));
    }

    // A name is a file name inside Scripts: names that would leave the folder, or that no file
    // name can hold, fail the way a name the file system refuses does.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("deeper climb") << "a/../../../x";
        // The path is built from a folder that exists, so the attempt cannot fail merely because
        // its target folder is missing.
        QTest::newRow("absolute") << folderOutside() + "/evil";
        QTest::newRow("backslash") << "..\\x";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        // Joined from pieces because a string literal converted as a C string would end at the
        // NUL.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b";
        QTest::newRow("line break") << "a\nb";
        // With ".js" this is 256 characters, one above the 255 that longestNameThatFitsIsAccepted
        // uses, and more still in bytes where each letter takes two.
        QTest::newRow("too long") << QString(253, u'я');
    }
    void refusedNames() {
        QFETCH(QString, name);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "a\r\n");
        // Taken after start-up, so files the program creates while starting do not count as
        // changes.
        const QStringList before = filesUnder(folder.path(QString()));
        const AddOutcome added = addScript(*w, prompter, name, QStringLiteral("payload"));
        QVERIFY(added.shown);
        QVERIFY(!added.closedByAdd);
        QCOMPARE(added.nameLeft, name); // the dialog stayed open with its contents
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.messages[0].text.contains(name + ".js"),
                 qPrintable(prompter.messages[0].text));
        // Nothing written but the list; the entry stays in it.
        QCOMPARE(filesUnder(folder.path(QString())), before);
        // This path lies outside the program folder, so the listing above would not show it.
        QVERIFY(!QFile::exists(folderOutside() + "/evil.js"));
        // The refused name is in the list beside "a": a failed code file does not take the entry
        // back.
        QCOMPARE(w->scriptTree()->topLevelItemCount(), 2);
        // A line break in the name is written as a blank, so "a\nb" takes one line as "a b".
        // Written raw, it would split into two entries.
        QCOMPARE(folder.readFile("Scripts/Baze.dat"),
                 "a\r\n" + cp1251::encode(name).replace('\n', ' ') + "\r\n");
        // Viewing and deleting it touch nothing outside either.
        const Viewed v = view(*w, prompter, 1, "SpeedButton2");
        QVERIFY(!v.shown);
        // Viewing the entry fails as well and adds one message to that of the add.
        QCOMPARE(prompter.messages.size(), 2);
        click(*w, 1);
        confirmDelete(*w, prompter);
        QCOMPARE(filesUnder(folder.path(QString())), before);
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("a\r\n"));
    }

    void longestNameThatFitsIsAccepted() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        const QString name(252, u'z'); // 255 bytes with ".js"
        // 252 + 3 = 255 bytes, the usual Linux limit for one file name.
        QVERIFY(addScript(*w, prompter, name, QStringLiteral("x")).closedByAdd);
        QCOMPARE(folder.readFile("Scripts/" + name + ".js"), QByteArray("x\r\n"));
    }

    void characterOutsideTheCodePageKeepsListAndFileTogether() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        {
            auto w = start(folder, prompter);
            QVERIFY(addScript(*w, prompter, QStringLiteral("smile \u263A"), QStringLiteral("x"))
                        .closedByAdd);
            QVERIFY(w->close());
        }
        // The sign is U+263A, which is 9786 in decimal and has no place in cp1251. The list stores
        // it as a numeric character reference so that it is not lost.
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("smile &#9786;\r\n"));
        // Restarts on the same files, without start(), so the name now comes from the list. That
        // the viewer opens shows that this name still leads to the code file written in the first
        // run.
        auto w = startProgram(folder.folder(), prompter, QString());
        w->show();
        QVERIFY(view(*w, prompter, 0, "SpeedButton2").shown);
    }

    void readOnlyScriptsFolder() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "a\r\nb\r\n");
        // Written while the folder still allows it. The mode 0555 below leaves reading and
        // entering the folder possible but no creating or removing in it.
        folder.writeFile("Scripts/a.js", "a code\r\n");
        QVERIFY(chmod(QFile::encodeName(folder.path("Scripts")).constData(), 0555) == 0);
        // Declared after folder and w, so it is destroyed before them and the capabilities are
        // back when the window and the fixture are torn down.
        const PermissionsHold hold;
        if (!hold.ok())
            QSKIP("file permissions cannot be made to hold here");

        const AddOutcome added = addScript(*w, prompter, QStringLiteral("new"), "code");
        QVERIFY(!added.closedByAdd);
        QCOMPARE(added.nameLeft, QStringLiteral("new"));
        // Two separate failures are reported in order: first the code file, then the list.
        QCOMPARE(prompter.messages.size(), 2);
        QVERIFY(prompter.messages[0].text.contains(folder.path("Scripts/new.js")));
        QVERIFY(prompter.messages[1].text.contains(folder.path("Scripts/Baze.dat")));
        QCOMPARE(names(w->scriptTree()), (QStringList{"a", "b", "new"})); // kept in memory
        // The list on disk stays complete with its old contents. The failed write has not emptied
        // or shortened it.
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("a\r\nb\r\n"));

        click(*w, 0);
        w->commands().run(CommandId::ScriptDown);
        QCOMPARE(names(w->scriptTree()), (QStringList{"b", "a", "new"}));
        // The move is carried out in memory, and one more message reports that the list could not
        // be written.
        QCOMPARE(prompter.messages.size(), 3);
        confirmDelete(*w, prompter); // "a"'s file cannot go; the entry does
        QCOMPARE(names(w->scriptTree()), (QStringList{"b", "new"}));
        // One more message again, though after this delete both a.js and the list are unchanged on
        // disk.
        QCOMPARE(prompter.messages.size(), 4);
        QCOMPARE(folder.readFile("Scripts/Baze.dat"), QByteArray("a\r\nb\r\n"));
        QCOMPARE(folder.readFile("Scripts/a.js"), QByteArray("a code\r\n"));
    }

    void mainWindowGoesWhileTheListHasTheFocus() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, "a\r\nb\r\n");
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        click(*w, 1);
        // The focus arrives through the event loop, so this waits for it. Without the focus in the
        // list, the destruction below would not produce the events this test is about.
        QTRY_VERIFY(w->scriptTree()->hasFocus());
        // Nothing is checked afterwards; the test passes if the destruction finishes without a
        // crash.
        w.reset(); // the list still sends events while it is being destroyed
    }

    void dialogsLook() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The dialogs already exist after start-up, before any command has shown them, so their
        // looks can be checked without a handler.
        auto* add = qobject_cast<TForm2*>(w->windows().window(QStringLiteral("TForm2")));
        QVERIFY(add);
        QCOMPARE(add->windowTitle(), QStringLiteral("Добавление скрипта"));
        QVERIFY(add->windowFlags() & Qt::Tool);
        QCOMPARE(add->codeEditor()->gutterWidth(), 0);
        QCOMPARE(add->codeEditor()->undoLimit(), 100);
        QCOMPARE(add->codeEditor()->tabWidth(), 4);
        QVERIFY(add->codeEditor()->highlighter());
        QCOMPARE(add->codeEditor()->highlighter()->name(), QStringLiteral("JS"));
        QVERIFY(add->minimumSize() != add->maximumSize()); // resizable
        auto* viewer = qobject_cast<TForm3*>(w->windows().window(QStringLiteral("TForm3")));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Прасмотр кода"));
        QVERIFY(viewer->heading()->font().italic());
        QCOMPARE(viewer->heading()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(viewer->codeEditor()->viewport()->cursor().shape(), Qt::IBeamCursor);
        // The shown code can be edited before it is inserted, which viewerEditsAreNeverWrittenBack
        // relies on.
        QVERIFY(!viewer->codeEditor()->isReadOnly());
        QCOMPARE(viewer->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->text(),
                 QStringLiteral("Встьвить в основной код"));
        auto* remove =
            qobject_cast<TDeleteScript*>(w->windows().window(QStringLiteral("TDeleteScript")));
        QCOMPARE(remove->windowTitle(), QStringLiteral("Удаление скрипта"));
        QVERIFY(remove->nameLabel()->font().bold());
    }

private:
    // Being a private function and no slot, it is not run as a test. The data function and the
    // test both call it and must get the same path, so it is worked out once and kept.
    static QString folderOutside() {
        static const QString dir = [] {
            // The process id keeps test runs going on at the same time apart.
            const QString d = QDir::tempPath() + "/tw-outside-" +
                              QString::number(QCoreApplication::applicationPid());
            QDir().mkpath(d);
            return d;
        }();
        return dir;
    }
};

// Creates the application object and runs the slots. The class is defined in this source file and
// has Q_OBJECT, so its generated code has to be included here, after the class.
QTEST_MAIN(ScriptCollectionTest)
#include "test_script_collection.moc"
