// "Дата и время" (Action69) and its dialog TData.

#include "app/features.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "app/wire_text_tools.h"
#include "core/ini_file.h"
#include "editor/code_editor.h"
#include "markup/date_time/date_time_dialog.h"
#include "markup/date_time/date_time_text.h"
#include "tests/support/named_child.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// An afternoon hour, single-digit minutes and seconds and a day above 12 make the 24-hour form,
// the zero padding and the order of day and month visible in the expected texts.
const QDateTime kNow(QDate(2024, 12, 20), QTime(13, 4, 5));

// The program with the dialog's clock fixed at kNow.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                             const QStringList& mainKeys = {}) {
    // Written before the start, because the program reads its settings then. The extra keys follow
    // directly after the [MAIN] lines and so belong to that section.
    folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0"} + mainKeys);
    auto w = startProgram(folder.folder(), prompter, QString());
    // Only the dialog gets the fixed clock. Insertion without the dialog uses the real time, which
    // is why its test compares against a range of seconds.
    qobject_cast<TData*>(w->windows().window(QStringLiteral("TData")))->setClock([] {
        return kNow;
    });
    return w;
}

// -1 stands for a key that was not stored, which keeps it apart from a stored 0 (insert directly)
// and 1 (ask first).
int storedSetting(const ProgramFolderFixture& folder) {
    return IniFile(folder.path(QStringLiteral("Setting.ini")))
        .readInteger(QStringLiteral("MAIN"), QStringLiteral("Date&Time"), -1);
}

} // namespace

// The command has two paths chosen by the Date&Time setting: missing or 1 opens TData, which
// inserts either a date or a time; 0 inserts both at once without a dialog. Both dialog buttons
// store the check box, while the close box does not.
class DateTimeTest : public QObject {
    Q_OBJECT

private slots:
    void longTimeIsHoursMinutesSeconds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow("ru_RU") << "ru_RU"
                               << "HH:mm:ss";
        QTest::newRow("C") << "C"
                           << "HH:mm:ss";
        // The locales in this row and the next have a time zone in their long time format; the
        // expected format has none.
        QTest::newRow("zone in front") << "zh_CN"
                                       << "HH:mm:ss";
        // The single H shows that the locale's own hour form is kept and not padded to two digits.
        QTest::newRow("zone in brackets") << "fa_IR"
                                          << "H:mm:ss";
    }
    void longTimeIsHoursMinutesSeconds() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        const QLocale locale(name);
        QCOMPARE(date_time::longTimeFormat(locale), format);
        QCOMPARE(date_time::shortDateFormat(locale), locale.dateFormat(QLocale::ShortFormat));
        // The locale is given here, so these two texts are the same for each row and on a machine
        // with other regional settings.
        QCOMPARE(date_time::dateText(kNow.date(), QLocale("ru_RU")), QStringLiteral("20.12.2024"));
        QCOMPARE(date_time::timeText(kNow.time(), QLocale("ru_RU")), QStringLiteral("13:04:05"));
    }

    void settingMissingOpensTheDialogWithTheDateOptionOn() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QCOMPARE(w->commands().action(CommandId::InsertDateTime)->shortcut(),
                 QKeySequence(Qt::Key_F7));
        bool checked = false;
        prompter.onWindow(QStringLiteral("TData"), [&](QDialog& dialog) {
            dialog.show();
            // A failed QVERIFY or QCOMPARE executes a plain return, which a lambda returning a
            // value does not allow. The inner void lambda takes that return, and the dialog is
            // still closed afterwards.
            [&] {
                QVERIFY(child<QRadioButton>(dialog, "RadioButton1")->isChecked());
                QVERIFY(child<QDateEdit>(dialog, "Date1")->isEnabled());
                QVERIFY(!child<QTimeEdit>(dialog, "Time1")->isEnabled());
                QCOMPARE(dialog.focusWidget(), child<QWidget>(dialog, "RadioButton1"));
                QCOMPARE(child<QDateEdit>(dialog, "Date1")->date(), kNow.date());
                checked = child<QCheckBox>(dialog, "CheckBox1")->isChecked();
                child<QCheckBox>(dialog, "CheckBox1")->setChecked(false);
            }();
            dialog.close(); // the close box stores nothing
            return dialog.result();
        });
        w->commands().run(CommandId::InsertDateTime);
        QCOMPARE(prompter.asked, QStringList{"TData"});
        QVERIFY(checked);
        QCOMPARE(w->editor()->editorText(), QStringLiteral("\r\n"));
        // The box was cleared above, so a 0 here would mean that the close box had stored it.
        QCOMPARE(storedSetting(folder), -1);
    }

    void timeOptionInsertsTheTimeAndStaysChosen() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        int openings = 0;
        prompter.onWindow(QStringLiteral("TData"), [&](QDialog& dialog) {
            dialog.show();
            // The first opening switches to the time and confirms with SpeedButton1; the second
            // checks that the choice was kept and cancels with SpeedButton2.
            if (++openings == 1) {
                child<QRadioButton>(dialog, "RadioButton3")->click();
                [&] {
                    QVERIFY(child<QTimeEdit>(dialog, "Time1")->isEnabled());
                    QVERIFY(!child<QDateEdit>(dialog, "Date1")->isEnabled());
                }();
                child<QPushButton>(dialog, "SpeedButton1")->click();
            } else {
                [&] {
                    QVERIFY(child<QRadioButton>(dialog, "RadioButton3")->isChecked());
                    QVERIFY(child<QTimeEdit>(dialog, "Time1")->isEnabled());
                }();
                child<QPushButton>(dialog, "SpeedButton2")->click();
            }
            return dialog.result();
        });
        // Cleared first, so that the check below shows the insertion itself marking the document.
        w->document().documentModified.set(false);
        w->commands().run(CommandId::InsertDateTime);
        const QString time = date_time::timeText(kNow.time());
        QCOMPARE(w->editor()->line(0), time);
        QCOMPARE(w->editor()->caretColumn(), int(time.size()));
        QVERIFY(w->document().documentModified);
        // The box was left ticked, so confirming stores 1 and the next command asks again.
        QCOMPARE(storedSetting(folder), 1);
        w->commands().run(CommandId::InsertDateTime);
        QCOMPARE(openings, 2);
        // The cancelled second opening added nothing to the line.
        QCOMPARE(w->editor()->line(0), time);
    }

    void anotherDayGivesThatDaysDate() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.onWindow(QStringLiteral("TData"), [&](QDialog& dialog) {
            dialog.show();
            // Differs from the clock's date, so inserting the clock's day instead of the field's
            // would fail.
            child<QDateEdit>(dialog, "Date1")->setDate(QDate(2025, 1, 2));
            child<QPushButton>(dialog, "SpeedButton1")->click();
            return dialog.result();
        });
        w->commands().run(CommandId::InsertDateTime);
        QCOMPARE(w->editor()->line(0), date_time::dateText(QDate(2025, 1, 2)));
    }

    void cancelWithTheBoxClearedStoresZeroAndTheNextCommandInsertsDirectly() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.onWindow(QStringLiteral("TData"), [&](QDialog& dialog) {
            dialog.show();
            // The box starts ticked, so one click clears it. The cancel button then stores 0
            // although nothing is inserted.
            child<QCheckBox>(dialog, "CheckBox1")->click();
            child<QPushButton>(dialog, "SpeedButton2")->click();
            return dialog.result();
        });
        w->commands().run(CommandId::InsertDateTime);
        QCOMPARE(w->editor()->editorText(), QStringLiteral("\r\n"));
        QCOMPARE(storedSetting(folder), 0);
        // The running program's options change along with the file, so the next command needs no
        // restart to skip the dialog.
        QVERIFY(!w->options().askDateTime);

        w->activateWindow(); // window shortcuts work in the active window
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Set back by one second because the inserted text has whole seconds only and the loop
        // below steps by whole seconds.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
        QTest::keyClick(w->editor(), Qt::Key_F7);
        const QDateTime after = QDateTime::currentDateTime();
        // Still only the first opening: F7 inserted without asking.
        QCOMPARE(prompter.asked, QStringList{"TData"});
        // Whatever second the two clock readings fell on.
        const QStringList parts = w->editor()->line(0).split(QStringLiteral("  "));
        // Direct insertion joins date and time with two blanks.
        QCOMPARE(parts.size(), 2);
        QStringList dates, times;
        // With before at 10:00:00.9 and after at 10:00:01.95 the loop lists the seconds 00, 01 and
        // 02, so a tick during the key press is covered. Dates are listed as well in case midnight
        // passes.
        for (QDateTime t = before; t <= after.addSecs(1); t = t.addSecs(1)) {
            dates << date_time::dateText(t.date());
            times << date_time::timeText(t.time());
        }
        QVERIFY2(dates.contains(parts[0]), qPrintable(parts[0]));
        QVERIFY2(times.contains(parts[1]), qPrintable(parts[1]));
    }

    void directInsertionReplacesTheSelection() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {"Date&Time=0"});
        CodeEditor& editor = *w->editor();
        editor.setEditorText(QStringLiteral("xabcx"));
        // Offset 1 and length 3 select "abc" and leave an x on each side.
        editor.setSelectionStart(1);
        editor.setSelectionLength(3);
        w->commands().run(CommandId::InsertDateTime);
        QVERIFY(prompter.asked.isEmpty());
        const QString line = editor.line(0);
        QVERIFY(line.startsWith('x') && line.endsWith('x') &&
                !line.contains(QStringLiteral("abc")));
        QVERIFY(line.contains(QStringLiteral("  ")));
        // The caret stands after the inserted text, that is just before the closing x.
        QCOMPARE(editor.caretColumn(), int(line.size()) - 1);
        QCOMPARE(editor.selectionLength(), 0);
    }

    void theOptionsDialogCanTakeOverTheStore() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QList<bool> stored;
        // Replaces the writer that start-up installed, so the cancel button's value goes to this
        // list and the settings file stays without the key.
        setDateTimeOptionStore(w->features().dateTimeStore, [&stored](bool ask) { stored << ask; });
        prompter.onWindow(QStringLiteral("TData"), [&](QDialog& dialog) {
            dialog.show();
            child<QPushButton>(dialog, "SpeedButton2")->click();
            return dialog.result();
        });
        w->commands().run(CommandId::InsertDateTime);
        // One entry, true: the box was still ticked when the dialog was cancelled.
        QCOMPARE(stored, QList<bool>{true});
        QCOMPARE(storedSetting(folder), -1);
    }
};

QTEST_MAIN(DateTimeTest)
#include "test_date_time.moc"
