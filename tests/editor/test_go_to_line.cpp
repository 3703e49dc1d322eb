// Go to line: the spin field's rules, then the command on the real main window.
#include "app/startup.h"
#include "app/tmain.h"
#include "core/program_colours.h"
#include "editor/code_editor.h"
#include "editor/go_to_line_dialog.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Checks how a line number travels from the spin field to the caret. The first tests drive
// GoToLineDialog alone: prepare sets the range from the line count, and value reads the number and
// clamps it. The others run the command on the main window, where ScriptedPrompter fills in the
// dialog and accepts or rejects it, and then look at the caret and the marked line. Those write
// these settings before starting the program.
const QStringList kNoSplash = {QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")};

} // namespace

class GoToLineTest : public QObject {
    Q_OBJECT

private slots:
    void dialogLooksAsItShould() {
        GoToLineDialog d;
        QCOMPARE(d.objectName(), QStringLiteral("TGoToLine"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Перейти к строке"));
        QVERIFY(d.findChild<QLabel*>()->text() ==
                QStringLiteral("Введите строку к каторой следует перейти:"));
        auto* go = d.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* cancel = d.findChild<QPushButton*>(QStringLiteral("Button2"));
        QCOMPARE(go->text(), QStringLiteral("Перейти"));
        QVERIFY(go->font().bold());
        QVERIFY(go->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        QCOMPARE(cancel->palette().color(QPalette::ButtonText), twcolors::kRedText);
        QVERIFY(d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")));
    }

    // Each row: the line count of one showing, the value the user leaves (-1: untouched), and
    // what the field then shows and reads.
    void spinFieldKeepsAndClampsItsValue_data() {
        QTest::addColumn<QList<int>>("lineCounts");
        QTest::addColumn<QList<int>>("entered");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("first showing reads 1") << QList<int>{3} << QList<int>{-1} << true << 3 << 1;
        // With a single line the field is disabled and value gives 0, although the minimum is 1;
        // the clamping is left out in this case.
        QTest::newRow("one line: disabled, 0 unclamped")
            << QList<int>{1} << QList<int>{-1} << false << 1 << 0;
        QTest::newRow("entry beyond the maximum")
            << QList<int>{3} << QList<int>{5} << true << 3 << 3;
        QTest::newRow("kept across showings")
            << QList<int>{10, 10} << QList<int>{7, -1} << true << 10 << 7;
        // The 7 from the first showing is above the new maximum of 4, so reading gives 4.
        QTest::newRow("kept, clamped when read")
            << QList<int>{10, 4} << QList<int>{7, -1} << true << 4 << 4;
        // The showing with 4 lines must not overwrite the kept 7: once the maximum is 10 again, 7
        // comes back.
        QTest::newRow("kept through a shorter document")
            << QList<int>{10, 4, 10} << QList<int>{7, -1, -1} << true << 10 << 7;
    }
    void spinFieldKeepsAndClampsItsValue() {
        QFETCH(QList<int>, lineCounts);
        QFETCH(QList<int>, entered);
        QFETCH(bool, enabled);
        QFETCH(int, maximum);
        QFETCH(int, value);
        GoToLineDialog d;
        // One dialog goes through all the showings, since the kept value lives in it. The two
        // lists run in parallel and must have equal length.
        for (int i = 0; i < lineCounts.size(); ++i) {
            d.prepare(lineCounts[i]);
            if (entered[i] >= 0)
                d.spinBox()->setValue(entered[i]);
        }
        QCOMPARE(d.spinBox()->isEnabled(), enabled);
        QCOMPARE(d.spinBox()->minimum(), 1);
        QCOMPARE(d.spinBox()->maximum(), maximum);
        QCOMPARE(d.value(), value);
    }

    // Typed numbers are taken whole and clamped when read, never refused key by key.
    void typedNumbersAreClampedNotRefused_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("5 of 3") << 3 << "5" << 3;
        QTest::newRow("1000 of 300") << 300 << "1000" << 300;
        QTest::newRow("42 of 300") << 300 << "42" << 42;
        QTest::newRow("0 of 300") << 300 << "0" << 1;
    }
    void typedNumbersAreClampedNotRefused() {
        QFETCH(int, lines);
        QFETCH(QString, typed);
        QFETCH(int, value);
        GoToLineDialog d;
        d.prepare(lines);
        // Selects the field's content so that the typed digits replace it and are not added to it.
        d.spinBox()->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(d.spinBox(), typed);
        // The field still shows "1000" when the maximum is 300. The number is brought into range
        // only by the read after accept, which gives 300.
        QCOMPARE(d.spinBox()->findChild<QLineEdit*>()->text(), typed);
        d.accept();
        QCOMPARE(d.value(), value);
    }

    void goToLineFiveOfThree() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("first line   \r\nsecond line\r\nthird line\r\n"));
        e->setCursorPosition(0, 4);
        // The starting values are the opposite of what is expected, so the checks below also prove
        // that the handler ran.
        int maximum = 0;
        bool enabled = false;
        prompter.onWindow("TGoToLine", [&](QDialog& d) {
            auto* spin = d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"));
            maximum = spin->maximum();
            enabled = spin->isEnabled();
            spin->setValue(5);
            return int(QDialog::Accepted);
        });
        w->commands().run(CommandId::GoToLine);
        QCOMPARE(prompter.asked, QStringList{"TGoToLine"});
        QCOMPARE(maximum, 3);
        QVERIFY(enabled);
        // The entry 5 is clamped to 3, and the field counts from 1 while caretLine counts from 0,
        // hence 2.
        QCOMPARE(e->caretLine(), 2);
        QCOMPARE(e->caretColumn(), 4); // the column stays
        QCOMPARE(e->activeLine(), 2);
        QCOMPARE(e->line(0), QStringLiteral("first line")); // left without its trailing spaces
        // The dialog still exists after the command and is merely hidden, which is how its number
        // can last until the next showing.
        QVERIFY(!w->windows().window("TGoToLine")->isVisible());

        // A click anywhere in the editor removes the mark.
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
        QCOMPARE(e->activeLine(), -1);
    }

    void cancelChangesNothing() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("a\r\nb\r\nc\r\n"));
        e->setCursorPosition(1, 1);
        prompter.onWindow("TGoToLine", [](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(3);
            return int(QDialog::Rejected);
        });
        w->commands().run(CommandId::GoToLine);
        QCOMPARE(e->caretLine(), 1);
        QCOMPARE(e->activeLine(), -1);
    }

    void oneLineDocumentMarksNoLine() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("only line\r\n"));
        e->setCursorPosition(0, 3);
        bool enabled = true;
        prompter.onWindow("TGoToLine", [&](QDialog& d) {
            enabled = d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->isEnabled();
            return int(QDialog::Accepted);
        });
        w->commands().run(CommandId::GoToLine);
        QVERIFY(!enabled);
        QCOMPARE(e->caretLine(), 0);
        QCOMPARE(e->activeLine(), -1);
    }
};

QTEST_MAIN(GoToLineTest)
#include "test_go_to_line.moc"
