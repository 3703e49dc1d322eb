// The options dialog TOption, run inside the real program in a throw-away program folder.
#include "app/startup.h"
#include "app/tmain.h"
#include "app/wire_options.h"
#include "core/cp1251.h"
#include "core/ini_file.h"
#include "editor/code_editor.h"
#include "editor/highlighting/colour_settings.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/options/option_dialog.h"
#include "tests/support/named_child.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Runs the options dialog inside the program and checks three places against each other: the
// widgets, the live options and Setting.ini. A test writes its settings and starts the program
// with this function, then either reaches the dialog directly or opens it through the Options
// command with a scripted action. The small readers below then look at the file as it stands on
// disk. The folder and the prompter are passed by reference and must outlive the program returned,
// which is why the tests declare them first.
std::unique_ptr<TMAIN> start(ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                             const QStringList& mainKeys = {}) {
    // The extra lines follow the [MAIN] header directly, so plain keys land in that section. A
    // caller can go on into another section by passing its header as a line, as the desktop
    // colours test does with [HTMLSYNTAX].
    folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0"} + mainKeys);
    return startProgram(folder.folder(), prompter, QString());
}

// The keys of one section of Setting.ini, in file order.
QStringList keysOf(const ProgramFolderFixture& folder, const QString& section) {
    const QStringList lines = cp1251::decode(folder.readFile(QStringLiteral("Setting.ini")))
                                  .split(QStringLiteral("\r\n"));
    // Repeated keys are kept, so a key written twice shows up when the list is compared. Only the
    // text before the first '=' is taken: "View=sf" gives "View".
    QStringList keys;
    bool inside = false;
    for (const QString& line : lines) {
        // Any header line settles anew whether the wanted section is being read, so keys after the
        // next header are left out. Section names match without regard to case.
        if (line.startsWith('['))
            inside = line.compare('[' + section + ']', Qt::CaseInsensitive) == 0;
        else if (inside && line.contains('='))
            keys << line.section('=', 0, 0);
    }
    return keys;
}

// Makes a new reader at each call, so a check after a save does not go through a reader made
// before it.
IniFile ini(const ProgramFolderFixture& folder) {
    return IniFile(folder.path(QStringLiteral("Setting.ini")));
}

// The default -99 is neither 0 nor 1, so a missing key cannot pass for an unticked or a ticked
// box.
int mainKey(const ProgramFolderFixture& folder, const char* key) {
    return ini(folder).readInteger(QStringLiteral("MAIN"), QLatin1String(key), -99);
}

// Opens the dialog through "Праметры..." and runs `act` on it while it is up.
void openOptions(TMAIN& w, ScriptedPrompter& prompter, std::function<void(TOption&)> act = {}) {
    // The handler has to be registered before the command runs, since it stands in for the user
    // while the dialog is up. It keeps its own copy of `act`. The static_cast relies on the window
    // named TOption being a TOption.
    prompter.onWindow(QStringLiteral("TOption"), [act](QDialog& dialog) {
        dialog.show();
        if (act)
            act(static_cast<TOption&>(dialog));
        // An action may have closed the dialog itself, as the OK test does, and its result must
        // then stand. Otherwise Cancel is clicked here, so a scripted opening does not leave the
        // dialog up.
        if (dialog.isVisible())
            child<QPushButton>(dialog, "SpeedButton2")->click();
        return dialog.result();
    });
    w.commands().run(CommandId::Options);
}

// Reaches the dialog without opening it, so a test can read the widgets as program start left
// them. The window must already exist.
TOption& options(TMAIN& w) {
    return *optionsWindow(w);
}

} // namespace

// Each test has its own folder, prompter and program, so no setting or colour carries over from
// one to the next.
class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void firstOpenAndCancelWriteEveryKey() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // Set before the first opening because the dialog stores it: the FileName key is expected
        // to hold this path below.
        w->document().saveDialogPath = QStringLiteral("/tmp/last.html");
        // Only the seeded key is there before the opening, so the keys found afterwards in [MAIN]
        // come from the dialog.
        QCOMPARE(keysOf(folder, "MAIN"), QStringList{"LogoOnLoad"});

        openOptions(*w, prompter);
        QCOMPARE(prompter.asked, QStringList{"TOption"});
        const QStringList expected = {
            "LogoOnLoad", // already there, replaced in place
            "YouName",    "OpenFile",       "AutoSave",   "Hint",         "CoolHint",
            "SaveOpen",   "SaveSave",       "CopyFile",   "Default",      "ExitOnEsc",
            "SaveSize",   "SaveSizePanels", "WinXP",      "NumberLines",  "UnderlineLinks",
            "Date&Time",  "FileName",       "SaveOnView", "SovetyOnLoad", "Browser",
            "View"};
        // Compares order as well as content, so a key that is added, dropped or written in another
        // place fails here.
        QCOMPARE(keysOf(folder, "MAIN"), expected);
        const IniFile settings = ini(folder);
        const QString main = QStringLiteral("MAIN");
        QCOMPARE(settings.readString(main, "YouName"), QStringLiteral("Пользователь"));
        QCOMPARE(settings.readString(main, "FileName"), QStringLiteral("/tmp/last.html"));
        QCOMPARE(settings.readString(main, "Browser"), QStringLiteral("tw"));
        // "Save before preview" is ticked by default, which selects the saved file.
        QCOMPARE(settings.readString(main, "View"), QStringLiteral("sf"));
        // "Default" and "SaveSizePanels" are missing from this loop: the key list above checks
        // that they are present, not what they hold.
        for (const char* key : {"OpenFile", "AutoSave", "Hint", "CoolHint", "SaveOpen", "SaveSave",
                                "CopyFile", "ExitOnEsc", "SaveSize", "WinXP", "NumberLines",
                                "UnderlineLinks", "Date&Time", "SaveOnView", "SovetyOnLoad"})
            QVERIFY2(mainKey(folder, key) == 1, key);
        // The seeded 0 survives the rewrite, which shows that stored values are written back and
        // not replaced by defaults.
        QCOMPARE(mainKey(folder, "LogoOnLoad"), 0);
        // The twenty colours.
        QCOMPARE(keysOf(folder, "HTMLSYNTAX").size(), 6);
        // With the six HTML keys the counts make 6 + 4 + 3 + 4 + 3 = 20, one key for each colour.
        QCOMPARE(keysOf(folder, "JSSYNTAX").size(), 4);
        QCOMPARE(keysOf(folder, "BASICSYNTAX").size(), 3);
        QCOMPARE(keysOf(folder, "CSSSYNTAX").size(), 4);
        QCOMPARE(keysOf(folder, "SQLSYNTAX").size(), 3);
        QVERIFY(!options(*w).isVisible());
    }

    // Looks at the effects of the stored values before the dialog is opened, then opens it to see
    // which of them change.
    void creationAppliesTheStoredOptions() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter,
                       {"AutoSave=0", "NumberLines=2", "UnderlineLinks=0", "WinXP=0", "Hint=0"});
        TOption& dialog = options(*w);
        QVERIFY(!w->autoSaveTimer()->isActive());
        // Any non-zero value shows the gutter at start; only 1 ticks the box.
        QVERIFY(w->editor()->gutterWidth() > 0);
        // The stored 2 shows the gutter but is not 1, so the box stays unticked. Box and gutter
        // disagree until the dialog is opened.
        QVERIFY(!child<QCheckBox>(dialog, "CheckBox12")->isChecked());
        QVERIFY(!w->editor()->underlineLinks());
        // WinXP=0 has two visible effects, tool buttons without auto-raise and a menu bar with no
        // style sheet. With the default setting the style sheet is not empty, as the keyword
        // editor test checks.
        for (QToolButton* b : w->findChild<QToolBar*>("ToolBar1")->findChildren<QToolButton*>())
            QVERIFY(!b->autoRaise());
        QVERIFY(w->findChild<QMenuBar*>("ActionMainMenuBar1")->styleSheet().isEmpty());
        // Hint=0 disables the dependent box CheckBox17, the same rule that clicking CheckBox5
        // follows.
        QVERIFY(!child<QCheckBox>(dialog, "CheckBox17")->isEnabled());
        // Applying stored options at start must not count as a change by the user: the document
        // stays unmodified and Apply stays disabled.
        QVERIFY(!w->document().documentModified);
        QVERIFY(!child<QPushButton>(dialog, "SpeedButton3")->isEnabled());
        // Opening applies the boxes: the gutter now follows the unticked box.
        openOptions(*w, prompter);
        // The unticked box now wins: the gutter width drops to 0, and the stored 2 becomes 0
        // although the dialog was only cancelled.
        QCOMPARE(w->editor()->gutterWidth(), 0);
        QCOMPARE(mainKey(folder, "NumberLines"), 0);
    }

    void untickedLineNumbersStayHiddenWhileTyping() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QVERIFY(w->editor()->gutterWidth() > 0);
        // A failed QVERIFY in this lambda leaves only the lambda; openOptions then still closes
        // the dialog and the test goes on.
        openOptions(*w, prompter, [](TOption& d) {
            child<QCheckBox>(d, "CheckBox12")->click();
            QVERIFY(child<QPushButton>(d, "SpeedButton3")->isEnabled());
            // Apply stores the change and disables itself again, while the dialog stays open for
            // openOptions to cancel.
            child<QPushButton>(d, "SpeedButton3")->click();
            QVERIFY(!child<QPushButton>(d, "SpeedButton3")->isEnabled());
        });
        QCOMPARE(w->editor()->gutterWidth(), 0);
        // Typing a second line changes the line count, a moment when an editor may work out its
        // gutter width again. The width has to remain 0.
        QTest::keyClicks(w->editor(), QStringLiteral("abc"));
        QTest::keyClick(w->editor(), Qt::Key_Return);
        QTest::keyClicks(w->editor(), QStringLiteral("def"));
        QCOMPARE(w->editor()->lineCount(), 2);
        QCOMPARE(w->editor()->gutterWidth(), 0);
        QCOMPARE(mainKey(folder, "NumberLines"), 0);
    }

    // The saved file is selected when saving before preview is on or the view is "sf"; the convert
    // choice is enabled only when saving is off. So "1" with "nf" still gives the saved file,
    // while "0" with "nf" gives the other button.
    void saveBeforePreviewDecidesTheView_data() {
        QTest::addColumn<QString>("saveOnView");
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("savedFile"); // "Ранее сохраняемый файл" selected
        QTest::addColumn<bool>("convertEnabled"); // "Преобразовывать код" enabled
        QTest::newRow("saved, nf") << "1"
                                   << "nf" << true << false;
        QTest::newRow("saved, sf") << "1"
                                   << "sf" << true << false;
        // An empty first column means the key is left out of the file, and a missing key acts like
        // "1".
        QTest::newRow("missing, nf") << ""
                                     << "nf" << true << false;
        QTest::newRow("not saved, sf") << "0"
                                       << "sf" << true << true;
        QTest::newRow("not saved, nf") << "0"
                                       << "nf" << false << true;
        // A view that is neither "sf" nor "nf" is treated as "nf".
        QTest::newRow("not saved, other") << "0"
                                          << "xx" << false << true;
    }

    void saveBeforePreviewDecidesTheView() {
        QFETCH(QString, saveOnView);
        QFETCH(QString, view);
        QFETCH(bool, savedFile);
        QFETCH(bool, convertEnabled);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        QStringList keys = {"View=" + view};
        // The key is left out here, not written empty, so the row tests a missing key.
        if (!saveOnView.isEmpty())
            keys << "SaveOnView=" + saveOnView;
        auto w = start(folder, prompter, keys);
        TOption& dialog = options(*w);
        QCOMPARE(child<QRadioButton>(dialog, "RadioButton3")->isChecked(), savedFile);
        QCOMPARE(child<QRadioButton>(dialog, "RadioButton4")->isChecked(), !savedFile);
        QCOMPARE(child<QRadioButton>(dialog, "RadioButton4")->isEnabled(), convertEnabled);
        // The live value is brought into line with the buttons: a stored "nf" becomes "sf" when
        // saving is on, and "xx" becomes "nf".
        QCOMPARE(w->options().view, savedFile ? QStringLiteral("sf") : QStringLiteral("nf"));
    }

    void eachBoxIsLiveAndStored_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        // The box numbers do not follow the order of the keys, so the pairs are spelled out. Each
        // row is named by its key, which a failure then shows.
        const std::pair<const char*, const char*> rows[] = {
            {"CheckBox6", "OpenFile"},      {"CheckBox2", "AutoSave"},
            {"CheckBox7", "SaveOpen"},      {"CheckBox8", "SaveSave"},
            {"CheckBox18", "Date&Time"},    {"CheckBox9", "CopyFile"},
            {"CheckBox3", "ExitOnEsc"},     {"CheckBox1", "SaveSize"},
            {"CheckBox11", "WinXP"},        {"CheckBox13", "UnderlineLinks"},
            {"CheckBox12", "NumberLines"},  {"CheckBox5", "Hint"},
            {"CheckBox17", "CoolHint"},     {"CheckBox15", "LogoOnLoad"},
            {"CheckBox16", "SovetyOnLoad"}, {"CheckBox14", "SaveOnView"}};
        for (const auto& [box, key] : rows)
            QTest::newRow(key) << box << key;
    }

    void eachBoxIsLiveAndStored() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        TOption& dialog = options(*w);
        // A copy on purpose: it has to keep the values from before the click, to be compared with
        // the live ones afterwards.
        const Options before = w->options();
        auto* check = dialog.findChild<QCheckBox*>(box);
        QVERIFY(check);
        const bool ticked = check->isChecked(); // all are, but "LogoOnLoad" of the fixture
        check->click();
        // The live store changes at once: exactly one value differs from before.
        const Options& now = w->options();
        // All sixteen options are compared for every box, so a box wired to a second option is
        // noticed too. Clicking the "Hint" box, for one, must leave the value of "CoolHint" alone
        // even though it disables that box.
        const QList<std::pair<QString, bool>> live = {
            {"OpenFile", now.openFile != before.openFile},
            {"AutoSave", now.autoSave != before.autoSave},
            {"SaveOpen", now.saveOpen != before.saveOpen},
            {"SaveSave", now.saveSave != before.saveSave},
            {"Date&Time", now.askDateTime != before.askDateTime},
            {"CopyFile", now.copyFile != before.copyFile},
            {"ExitOnEsc", now.exitOnEsc != before.exitOnEsc},
            {"SaveSize", now.saveSize != before.saveSize},
            {"WinXP", now.winXP != before.winXP},
            {"UnderlineLinks", now.underlineLinks != before.underlineLinks},
            {"NumberLines", now.numberLines != before.numberLines},
            {"Hint", now.hint != before.hint},
            {"CoolHint", now.coolHint != before.coolHint},
            {"LogoOnLoad", now.logoOnLoad != before.logoOnLoad},
            {"SovetyOnLoad", now.sovetyOnLoad != before.sovetyOnLoad},
            {"SaveOnView", now.saveOnView != before.saveOnView}};
        // True on both sides for the clicked key and false on both sides for the rest. A missing
        // change and a stray one therefore both fail, with the option's name in the message.
        for (const auto& [name, changed] : live)
            QVERIFY2(changed == (name == key), qPrintable(name));
        QVERIFY(child<QPushButton>(dialog, "SpeedButton3")->isEnabled());
        child<QPushButton>(dialog, "SpeedButton3")->click();
        // The click inverted the box, so a ticked one is stored as 0. "LogoOnLoad" starts at 0 in
        // the fixture and is the row that goes the other way, to 1.
        QCOMPARE(mainKey(folder, qPrintable(key)), ticked ? 0 : 1);
    }

    // The third check matters as much as the second: ticking the first box again has to bring the
    // dependent one back.
    void hintBoxEnablesTheBalloonBox() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        TOption& dialog = options(*w);
        auto* hint = child<QCheckBox>(dialog, "CheckBox5");
        auto* cool = child<QCheckBox>(dialog, "CheckBox17");
        QVERIFY(cool->isEnabled());
        hint->click();
        QVERIFY(!cool->isEnabled());
        hint->click();
        QVERIFY(cool->isEnabled());
    }

    void chosenColourOutlivesCancelAndIsWrittenAtTheNextOpening() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // A reference to the live scheme, so the later checks see the colour that the dialog sets.
        HighlightScheme& html = w->schemes().at(0);
        QCOMPARE(html.elementColour(0), QColor(Qt::black));
        QColor chosen;
        openOptions(*w, prompter, [&](TOption& d) {
            auto* colours = child<QComboBox>(d, "ColorBox1");
            QCOMPARE(colours->currentText(), QStringLiteral("Чёрный"));
            // A key press goes through the combo box as a user's choice does; setCurrentIndex()
            // alone would not emit activated().
            QTest::keyClick(colours, Qt::Key_Down); // the user's choice: the next entry
            chosen = d.colourList().value(colours->currentIndex()).colour;
            QCOMPARE(chosen, QColor(0x80, 0, 0));
            QVERIFY(child<QPushButton>(d, "SpeedButton3")->isEnabled());
            child<QPushButton>(d, "SpeedButton2")->click();
        });
        // Cancel does not take the colour back: it was set in the live scheme as soon as it was
        // chosen.
        QCOMPARE(html.elementColour(0), chosen);
        const QString section = QStringLiteral("HTMLSYNTAX");
        const QString key = QStringLiteral("HTMLStandardDefault");
        // The 0 is the black written when the dialog opened, before the choice was made; a missing
        // key would give -1. Closing with Cancel wrote nothing more.
        QCOMPARE(ini(folder).readInteger(section, key, -1), 0);
        openOptions(*w, prompter);
        // This opening applies the live colour and so writes it. Red sits in the lowest byte of
        // the number, so QColor(0x80, 0, 0) is stored as 0x80.
        QCOMPARE(ini(folder).readInteger(section, key, -1), 0x80);
        QCOMPARE(html.elementColour(0), chosen);
    }

    void desktopColoursKeepTheirStoredValueUntilChanged() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        // One negative value and one plain colour are stored, to show that applying the options
        // without a new choice leaves both numbers as they were.
        auto w = start(folder, prompter,
                       {"[HTMLSYNTAX]", "DoubleBracket=-16777201", "HTMLStandardDefault=255"});
        const QString section = QStringLiteral("HTMLSYNTAX");
        openOptions(*w, prompter); // opening applies; "Отмена" closes
        // The fallback 0 differs from both stored numbers, so a key lost on the way cannot pass.
        QCOMPARE(ini(folder).readInteger(section, QStringLiteral("DoubleBracket"), 0), -16777201);
        QCOMPARE(ini(folder).readInteger(section, QStringLiteral("HTMLStandardDefault"), 0), 255);
        // A colour the user picks is stored as the plain colour.
        openOptions(*w, prompter, [&](TOption& d) {
            auto* elements = child<QComboBox>(d, "ComboBox1");
            // The element has to be chosen first, because the colour picked next goes to the
            // current element.
            elements->setCurrentIndex(4); // the double-quote element
            auto* colours = child<QComboBox>(d, "ColorBox1");
            colours->setCurrentIndex(0);
            // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user,
            // so the signal is sent by hand.
            emit colours->activated(0);
            child<QPushButton>(d, "SpeedButton3")->click();
        });
        // The expected number is worked out from the scheme's live colour, so file and scheme must
        // agree whatever the first list entry is.
        QCOMPARE(ini(folder).readInteger(section, QStringLiteral("DoubleBracket"), 0),
                 settingFromColour(w->schemes().at(0).elementColour(4)));
        // The old value was negative, so this shows that it has been replaced and not kept beside
        // the new colour.
        QVERIFY(ini(folder).readInteger(section, QStringLiteral("DoubleBracket"), 0) >= 0);
    }

    void elementChoiceRedrawsItsOwnSampleOnly() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        TOption& dialog = options(*w);
        HighlightScheme& js = w->schemes().at(1);
        // Both colours are set directly in the scheme, past the dialog, so its lists learn of them
        // only when the element is chosen.
        js.setElementColour(2, QColor(0x12, 0x34, 0x56)); // in no entry of the list
        js.setElementColour(3, QColor(0, 0, 0x80));
        // Counts the redraws and keeps their argument, the index of the sample. It should be 1
        // each time, the place of this scheme in the list.
        QSignalSpy redrawn(&dialog, &TOption::sampleRedrawn);
        auto* elements = child<QComboBox>(dialog, "ComboBox2");
        auto* colours = child<QComboBox>(dialog, "ColorBox2");
        elements->setCurrentIndex(3);
        QCOMPARE(redrawn.size(), 1);
        QCOMPARE(redrawn.at(0).at(0).toInt(), 1);
        QCOMPARE(colours->currentText(), QStringLiteral("Тёмно-синий"));
        elements->setCurrentIndex(2);
        // With no matching entry the list shows no selection. The next check makes sure that this
        // empty choice is not written back over the colour.
        QCOMPARE(colours->currentIndex(), -1);
        QCOMPARE(js.elementColour(2), QColor(0x12, 0x34, 0x56)); // the colour itself stays
        QCOMPARE(redrawn.size(), 2);
        QCOMPARE(redrawn.at(1).at(0).toInt(), 1);
        QVERIFY(child<QPushButton>(dialog, "SpeedButton3")->isEnabled());
    }

    void treeChoosesThePageAndItsHeader() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        TOption& dialog = options(*w);
        auto* tree = child<QTreeWidget>(dialog, "TreeView1");
        auto* pages = child<QStackedWidget>(dialog, "PageControl1");
        auto* header = child<QLabel>(dialog, "Label3");
        QCOMPARE(tree->topLevelItemCount(), 8);
        // The page shown at first is 1 but the header is still empty, as the header is filled only
        // when a node is chosen.
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(header->text(), QString());
        openOptions(*w, prompter, [&](TOption& d) {
            QCOMPARE(d.focusWidget(), tree);
            QCOMPARE(pages->currentIndex(), 1); // focus alone chooses no node
            // Top-level node and page share their index: node 3 shows page 3, and the Down key
            // then moves both to 4. The header text starts with a space.
            tree->setCurrentItem(tree->topLevelItem(3));
            QCOMPARE(pages->currentIndex(), 3);
            QCOMPARE(header->text(), QStringLiteral(" Подсветка JavaScript"));
            QTest::keyClick(tree, Qt::Key_Down);
            QCOMPARE(pages->currentIndex(), 4);
            QCOMPARE(header->text(), QStringLiteral(" Подсветка VisualBasic"));
        });
    }

    void okAppliesAndCloses() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        openOptions(*w, prompter, [](TOption& d) {
            child<QCheckBox>(d, "CheckBox2")->click();
            // OK hides the dialog and sets its result by itself, so the fallback Cancel in
            // openOptions is not clicked.
            child<QPushButton>(d, "SpeedButton1")->click();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        // The stopped timer shows the option at work in the program, and the file check below
        // shows that it was stored.
        QVERIFY(!w->autoSaveTimer()->isActive());
        QCOMPARE(mainKey(folder, "AutoSave"), 0);
    }

    void editTagsOpensTheKeywordEditor() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The counterpart to WinXP=0 above: with the default setting the menu bar does have a
        // style sheet.
        QVERIFY(!w->findChild<QMenuBar*>("ActionMainMenuBar1")->styleSheet().isEmpty());
        openOptions(*w, prompter,
                    [](TOption& d) { child<QPushButton>(d, "SpeedButton4")->click(); });
        // The prompter lists windows in the order they came up, so the keyword editor must have
        // been opened from within the dialog.
        QCOMPARE(prompter.asked, (QStringList{"TOption", "TTEGEdit"}));
    }

    void mirroredDateTimeBoxIsStoredThroughApply() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        TOption& dialog = options(*w);
        // Changes the option from outside the dialog, without a click on its box. The live value
        // follows at once, the file only after applyOptions(), and the box has to show the new
        // state as well.
        dialog.setAskDateTime(false);
        QVERIFY(!w->options().askDateTime);
        dialog.applyOptions();
        QCOMPARE(mainKey(folder, "Date&Time"), 0);
        QVERIFY(!child<QCheckBox>(dialog, "CheckBox18")->isChecked());
    }
};

QTEST_MAIN(OptionsTest)
#include "test_options.moc"
