// Keyboard layouts chosen by their Windows-style identifiers among the XKB groups.

#include "platform/keyboard_layout.h"

#include <QTest>

// Checks which position in a list of XKB group names an identifier picks, with -1 for none.
// 00000419 is Russian and 00000409 is US English; the answer follows the order of the list, so
// 00000409 gives 0 or 1 depending on where English stands.
class KeyboardLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void groupForLayout_data() {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("group");
        const QStringList usRu{"English (US)", "Russian"};
        QTest::newRow("Russian") << usRu << "00000419" << 1;
        QTest::newRow("English") << usRu << "00000409" << 0;
        QTest::newRow("Russian first") << QStringList{"Russian", "English (US)"} << "00000409" << 1;
        // The variant stands first and still loses, so a search may not stop at the first partial
        // match.
        QTest::newRow("exact name beats a variant")
            << QStringList{"Russian (phonetic)", "Russian"} << "00000419" << 1;
        QTest::newRow("a variant when nothing else")
            << QStringList{"German", "English (US, intl., with dead keys)"} << "00000409" << 1;
        // Another country's English does not count as a variant: the result is -1, not 0.
        QTest::newRow("UK English is not US English")
            << QStringList{"English (UK)", "Russian"} << "00000409" << -1;
        QTest::newRow("short names") << QStringList{"us", "ru"} << "00000419" << 1;
        QTest::newRow("case ignored") << QStringList{"RUSSIAN"} << "00000419" << 0;
        QTest::newRow("no such group") << QStringList{"German"} << "00000419" << -1;
        QTest::newRow("unknown identifier") << usRu << "00000407" << -1;
        QTest::newRow("no groups") << QStringList{} << "00000409" << -1;
    }
    void groupForLayout() {
        QFETCH(QStringList, groups);
        QFETCH(QString, layout);
        QFETCH(int, group);
        QCOMPARE(keyboard_layout::groupForLayout(groups, layout), group);
    }

    void offscreenActivatesNothing() {
        // Makes sure of the test's own setting first: on a real display activate could switch the
        // user's layout.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!keyboard_layout::activate(QStringLiteral("00000419")));
        QVERIFY(!keyboard_layout::activate(QStringLiteral("00000409")));
    }
};

QTEST_MAIN(KeyboardLayoutTest)
#include "test_keyboard_layout.moc"
