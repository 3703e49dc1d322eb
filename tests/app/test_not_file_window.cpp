// The missing-file window: the blinking sign keeps its place, so the text and the buttons
// beside it stay still.

#include "app/not_file_window.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

class NotFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void blinkingMovesNothing() {
        NotFileWindow window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* sign = window.stopSign();
        QVERIFY(sign->isVisible());
        const QList<QWidget*> beside = {window.findChild<QLabel*>(QStringLiteral("Label1")),
                                        window.findChild<QPushButton*>(QStringLiteral("Button1")),
                                        window.findChild<QPushButton*>(QStringLiteral("Button2"))};
        QList<QRect> shown;
        for (QWidget* w : beside) {
            QVERIFY(w);
            QVERIFY(w->geometry().left() >= sign->geometry().right());
            shown << w->geometry();
        }
        // Both phases of the blink, as the window's own timer gives them.
        for (int phase = 0; phase < 2; ++phase) {
            const bool wasVisible = sign->isVisible();
            QTRY_VERIFY_WITH_TIMEOUT(sign->isVisible() != wasVisible, 2000);
            window.layout()->activate();
            for (int i = 0; i < beside.size(); ++i)
                QCOMPARE(beside[i]->geometry(), shown[i]);
        }
    }
};

QTEST_MAIN(NotFileWindowTest)
#include "test_not_file_window.moc"
