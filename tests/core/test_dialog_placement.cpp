// Where a dialog opens over its window: the pure rule, and a real (offscreen) dialog measured
// with the size it gets only when shown.

#include "core/dialog_placement.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using dialog_placement::centredFrame;

// Checks the placement rule twice: first as plain arithmetic on rectangles, with no window
// involved, then through a live dialog whose final size is unknown when placement is requested. Qt
// pairs each slot with the slot of the same name ending in _data and runs it once per row.
class DialogPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void centredFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("placed");
        // Half the spare room goes on each side: x = 100 + (800 - 300) / 2 = 350 and y = 100 +
        // (600 - 100) / 2 = 350.
        QTest::newRow("middle") << QSize(300, 100) << QRect(100, 100, 800, 600)
                                << QRect(350, 350, 300, 100);
        QTest::newRow("odd sizes round alike")
            << QSize(301, 101) << QRect(100, 100, 801, 601) << QRect(350, 350, 301, 101);
        // Plain centring would give y = -200 + (300 - 500) / 2 = -300, putting the title bar out
        // of reach, so y is raised to the screen's top, 0.
        QTest::newRow("owner at the top edge: kept below it")
            << QSize(600, 500) << QRect(0, -200, 600, 300) << QRect(0, 0, 600, 500);
        // Centring gives x = 1200, but a 400 wide dialog must start no further right than 1280 -
        // 400 = 880.
        QTest::newRow("owner off the right edge")
            << QSize(400, 200) << QRect(1200, 300, 400, 400) << QRect(880, 400, 400, 200);
        // Neither edge can fit, so the top left corner wins: pulling the right edge in would give
        // x = 1280 - 1500 = -220, and the result must still be 0.
        QTest::newRow("larger than the screen: its corner stays reachable")
            << QSize(1500, 1200) << QRect(100, 100, 800, 600) << QRect(0, 0, 1500, 1200);
        QTest::newRow("the options dialog's case: never at the top by itself")
            << QSize(504, 327) << QRect(200, 150, 802, 625) << QRect(349, 299, 504, 327);
    }
    void centredFrame() {
        QFETCH(QSize, size);
        QFETCH(QRect, over);
        QFETCH(QRect, placed);
        QCOMPARE(dialog_placement::centredFrame(size, over, {QRect(0, 0, 1280, 1000)}), placed);
    }

    // The owner spans x 1500 to 2100, so it lies on the second screen and on none of the first.
    // The dialog at 1500 + (600 - 400) / 2 = 1600 ends exactly at that screen's right edge and
    // needs no shift.
    void theScreenItOverlapsMost() {
        const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
        QCOMPARE(
            dialog_placement::centredFrame(QSize(400, 200), QRect(1500, 300, 600, 200), screens),
            QRect(1600, 300, 400, 200));
    }

    // A dialog that sizes itself as it is shown (as a message box does) ends centred all the
    // same, and so does one whose layout needs more than the size it was given.
    void sizeKnownOnlyWhenShown_data() {
        QTest::addColumn<bool>("growsOnShow");
        QTest::newRow("resized while shown") << true;
        QTest::newRow("layout larger than the size given") << false;
    }
    void sizeKnownOnlyWhenShown() {
        QFETCH(bool, growsOnShow);
        QMainWindow main;
        main.setGeometry(100, 100, 700, 500);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        class Growing : public QDialog {
        public:
            using QDialog::QDialog;
            bool grow = false;

        protected:
            // The resize happens inside the show itself, after centreOver() has returned, so a
            // position computed from the earlier 100 x 50 size would be off centre.
            void showEvent(QShowEvent* e) override {
                if (grow)
                    resize(420, 180);
                QDialog::showEvent(e);
            }
        } dialog(&main);
        dialog.grow = growsOnShow;
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QStringLiteral("text"), &dialog);
        label->setMinimumSize(growsOnShow ? QSize(10, 10) : QSize(360, 240));
        layout->addWidget(label);
        dialog.resize(100, 50);

        dialog_placement::centreOver(dialog, main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Retried because the geometry may settle only after further events. The tolerance of 2
        // absorbs the rounding of halved odd sizes.
        QTRY_VERIFY2(
            (dialog.frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <=
                2,
            qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                           .arg(dialog.frameGeometry().center().x())
                           .arg(dialog.frameGeometry().center().y())
                           .arg(main.frameGeometry().center().x())
                           .arg(main.frameGeometry().center().y())));
        // Proves that the dialog really outgrew its 100 x 50; otherwise the centring check could
        // pass without testing a late size.
        QVERIFY(dialog.width() >= (growsOnShow ? 420 : 360));
    }
};

QTEST_MAIN(DialogPlacementTest)
#include "test_dialog_placement.moc"
