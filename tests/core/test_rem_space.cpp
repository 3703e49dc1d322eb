// The editor's binding of the Strings library's RemSpace, as the text tools call it.
#include "core/rem_space.h"

#include <QTest>

// Only runs of spaces shrink, each to one space. Leading and trailing runs are not trimmed away,
// and tabs are left alone.
class RemSpaceTest : public QObject {
    Q_OBJECT

private slots:
    void collapsesThroughTheLibrary_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("runs") << "a  b   c"
                              << "a b c";
        // Two spaces on either side become one on either side, so this is not a trim.
        QTest::newRow("edges") << "  x  "
                               << " x ";
        QTest::newRow("cyrillic") << "Привет    мир"
                                  << "Привет мир";
        // The two tabs stay two, while the double space later in the same line still collapses.
        QTest::newRow("tab kept") << "a\t\tb  c"
                                  << "a\t\tb c";
        QTest::newRow("empty") << ""
                               << "";
    }
    void collapsesThroughTheLibrary() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(remSpace(line), expected);
    }
};

QTEST_GUILESS_MAIN(RemSpaceTest)
#include "test_rem_space.moc"
