// "Полезные советы" (TSovety, Action90) and its start-up timer, in the running program.
#include "info/tips_window.h"
#include "tests/info/info_program.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Used both for the file's content and for the expected values, so a tip shown under the wrong
// number fails its comparison.
QString tip(int n) {
    return QStringLiteral("Совет номер %1").arg(n);
}

// Sovety.dat with tips 1..count.
QByteArray tipsFile(int count) {
    // With count 0 only the section line is written; with count 5 the keys 1 to 5 follow, and 6 to
    // 10 are simply absent.
    QString text = QStringLiteral("[SOVETY]\r\n");
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("%1=%2\r\n").arg(n).arg(tip(n));
    // The tips are Cyrillic, so the window has to read the file as Windows-1251 for its text to
    // equal tip(n).
    return cp1251::encode(text);
}

// A missing button records a failure and leaves only this helper; the calling test goes on to its
// next line.
void click(QWidget& window, const char* name, int times = 1) {
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

QCheckBox* box(QWidget& window) {
    return window.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
}

// No pointer is kept between calls, so a lookup after p.restart() goes through the current p.main.
// The result is null if the registered window is of another type.
TSovety* tipsWindow(InfoProgram& p) {
    return qobject_cast<TSovety*>(p.main->windows().window(QStringLiteral("TSovety")));
}

} // namespace

// The first tests build TSovety directly on a tips file; the later ones run the whole program and
// act on the window inside a handler given to the prompter. The start-up timer runs for 1000 ms,
// so tests that open the window by command while SovetyOnLoad=1 stop it first.
class TipsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsCycleThroughTen() {
        ProgramFolderFixture folder;
        folder.writeFile("Sovety.dat", tipsFile(10));
        TSovety window({folder.path("Sovety.dat"), {}, {}, false});
        // Eleven steps forward from the start of a run come round to tip 1.
        click(window, "Button2", 11);
        QCOMPARE(window.tipNumber(), 1);
        QCOMPARE(window.tipText(), tip(1));
        // Back from 1 wraps to 10, nine more steps back reach 1 again, and three forward give 4.
        click(window, "Button1");
        QCOMPARE(window.tipNumber(), 10);
        QCOMPARE(window.tipText(), tip(10));
        click(window, "Button1", 9);
        QCOMPARE(window.tipText(), tip(1));
        click(window, "Button2", 3);
        QCOMPARE(window.tipText(), tip(4));
    }

    void showingsStepOnAndButtonsWorkFromThere() {
        // The program is held back until p.start(), so that the tips file is in place when it
        // starts.
        InfoProgram p({}, false);
        p.folder.writeFile("Sovety.dat", tipsFile(10));
        p.start();
        QStringList shown;
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            shown.append(static_cast<TSovety&>(d).tipText());
            return 0;
        });
        for (int i = 0; i < 3; ++i)
            p.run(CommandId::Tips);
        QCOMPARE(shown, (QStringList{tip(1), tip(2), tip(3)}));

        // After a showing on tip 4, ten presses of "Следующий >>" show tip 4 again, and
        // "<< Предыдущий" on tip 1 goes to tip 10.
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            auto& w = static_cast<TSovety&>(d);
            // Ten steps from 4 end on 4. Seven more go through 10 and wrap to 1, and one step back
            // from there gives 10.
            click(w, "Button2", 10);
            shown.append(w.tipText());
            click(w, "Button2", 7);
            click(w, "Button1");
            shown.append(w.tipText());
            return 0;
        });
        p.run(CommandId::Tips);
        // The first three entries come from the earlier showings; this showing added two.
        QCOMPARE(shown.mid(3), (QStringList{tip(4), tip(10)}));
        // The text area shows the tip and takes no focus.
        auto* text = tipsWindow(p)->findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->focusPolicy(), Qt::NoFocus);
        QCOMPARE(tipsWindow(p)->windowTitle(), QStringLiteral("Полезные советы"));
    }

    void missingTipsAreEmptyAndTheCycleStaysTen_data() {
        // The count also picks the kind of file: above zero a file with that many tips, 0 a file
        // with a foreign section, -1 no file at all.
        QTest::addColumn<int>("count");
        QTest::newRow("five tips") << 5;
        QTest::newRow("no file") << -1;
        QTest::newRow("no section") << 0;
    }
    void missingTipsAreEmptyAndTheCycleStaysTen() {
        QFETCH(int, count);
        ProgramFolderFixture folder;
        if (count == 0)
            folder.writeFile("Sovety.dat", "[OTHER]\r\n1=x\r\n");
        else if (count > 0)
            folder.writeFile("Sovety.dat", tipsFile(count));
        TSovety window({folder.path("Sovety.dat"), {}, {}, false});
        QStringList seen;
        for (int i = 0; i < 11; ++i) {
            click(window, "Button2");
            seen.append(window.tipText());
        }
        QStringList expected;
        // For five tips this gives tips 1 to 5 and five empty texts; for 0 and -1 all ten are
        // empty. The eleventh click is back at number 1.
        for (int n = 1; n <= 10; ++n)
            expected.append(n <= count ? tip(n) : QString());
        expected.append(count >= 1 ? tip(1) : QString());
        QCOMPARE(seen, expected);
        // The number moves on through the empty tips too, so a short file does not shorten the
        // cycle.
        QCOMPARE(window.tipNumber(), 1);
    }

    void closeStoresTheBoxAndTheNextStartOpensNoWindow() {
        InfoProgram p({"SovetyOnLoad=1"});
        QVERIFY(tipsWindow(p)->startTimer()->isActive());
        QVERIFY(tipsWindow(p)->startTimer()->isSingleShot());
        QCOMPARE(tipsWindow(p)->startTimer()->interval(), 1000);
        // Left running, the timer could open the window later and spoil the counts of showings
        // below.
        tipsWindow(p)->startTimer()->stop();
        bool boxWasTicked = false;
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            boxWasTicked = box(d)->isChecked();
            box(d)->setChecked(false);
            click(d, "Button3");
            return d.result();
        });
        p.run(CommandId::Tips);
        QVERIFY(boxWasTicked);
        // The default is 1, so a key that was not written fails as well.
        QCOMPARE(p.ini().readInteger("MAIN", "SovetyOnLoad", 1), 0);
        QVERIFY(!p.optionControl<QCheckBox>("CheckBox16")->isChecked());
        // "Закрыть" applies every option, the user name included.
        QCOMPARE(p.ini().readString("MAIN", "YouName"), QStringLiteral("Пользователь"));

        p.restart();
        QVERIFY(!tipsWindow(p)->startTimer()->isActive());
        // Longer than the timer's 1000 ms; the single showing counted next is the one run by
        // command before the restart.
        QTest::qWait(1200);
        QCOMPARE(p.prompter.asked.count("TSovety"), 1);
        p.run(CommandId::Tips); // the command still opens it
        QCOMPARE(p.prompter.asked.count("TSovety"), 2);
    }

    void closingThroughTheFrameCopiesNothing() {
        InfoProgram p({"SovetyOnLoad=1"});
        tipsWindow(p)->startTimer()->stop();
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            box(d)->setChecked(false);
            // Shown first, so that close() acts on a visible window as the frame's button would.
            d.show();
            d.close();
            return d.result();
        });
        p.run(CommandId::Tips);
        // The default -1 tells a kept 1 from a key that has gone.
        QCOMPARE(p.ini().readInteger("MAIN", "SovetyOnLoad", -1), 1);
        QVERIFY(p.optionControl<QCheckBox>("CheckBox16")->isChecked());
    }

    void showingTakesTheOptionDialogsLiveBox() {
        InfoProgram p({"SovetyOnLoad=1"});
        tipsWindow(p)->startTimer()->stop();
        // Unticked in the dialog but not applied: the tips window follows the dialog.
        p.optionControl<QCheckBox>("CheckBox16")->setChecked(false);
        // Starts as true, so the check below also fails if the handler did not run.
        bool ticked = true;
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            ticked = box(d)->isChecked();
            // Ticked here and confirmed with "Закрыть": the dialog's box follows.
            box(d)->setChecked(true);
            click(d, "Button3");
            return d.result();
        });
        p.run(CommandId::Tips);
        QVERIFY(!ticked);
        QVERIFY(p.optionControl<QCheckBox>("CheckBox16")->isChecked());
        QCOMPARE(p.ini().readInteger("MAIN", "SovetyOnLoad", 0), 1);
    }

    void windowOpensByItselfAfterStartUp() {
        InfoProgram p({"SovetyOnLoad=1"}, false);
        p.folder.writeFile("Sovety.dat", tipsFile(10));
        p.start();
        QString shown;
        p.prompter.onWindow("TSovety", [&](QDialog& d) {
            shown = static_cast<TSovety&>(d).tipText();
            return 0;
        });
        QVERIFY(p.prompter.asked.isEmpty()); // not before the event loop runs
        // The limit leaves two seconds of slack over the timer's one second.
        QTRY_COMPARE_WITH_TIMEOUT(p.prompter.asked, QStringList{"TSovety"}, 3000);
        QCOMPARE(shown, tip(1));
        QVERIFY(!tipsWindow(p)->startTimer()->isActive());
        QVERIFY(!p.main->document().documentModified);
        QTest::qWait(1200);
        QCOMPARE(p.prompter.asked, QStringList{"TSovety"}); // once only
    }

    void shippedTipsAreTenNonEmptyLines() {
        const QString shipped = QStringLiteral(TW_SOURCE_DIR "/data/Sovety.dat");
        for (int n = 1; n <= 10; ++n) {
            const QString text = readTip(shipped, n);
            QVERIFY2(text.size() > 20, qPrintable(QString::number(n)));
        }
        // The cycle has ten numbers, so an eleventh tip in the file could not be reached with the
        // buttons.
        QVERIFY(readTip(shipped, 11).isEmpty());
    }
};

QTEST_MAIN(TipsWindowTest)
#include "test_tips_window.moc"
