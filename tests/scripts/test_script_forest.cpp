// The collection's move rules on nested entries, without a window.
#include "scripts/script_forest.h"

#include <QTest>

namespace {

// "A(A1(x),A2)" style: a name, then its children in brackets.
QString shape(const QList<ScriptEntry>& entries) {
    QStringList parts;
    // Siblings are joined in order, so an entry moved to a wrong place or level changes the
    // string; a leaf gets no brackets.
    for (const ScriptEntry& e : entries)
        parts << (e.children.isEmpty() ? e.name : e.name + "(" + shape(e.children) + ")");
    return parts.join(u',');
}

// Six entries, four levels deep: y sits at {0, 0, 0, 0}, A2 at {0, 1} and B at {1}.
QList<ScriptEntry> deepTree() {
    // A(A1(x(y)),A2), B
    return {ScriptEntry{"A",
                        {ScriptEntry{"A1", {ScriptEntry{"x", {ScriptEntry{"y", {}}}}}},
                         ScriptEntry{"A2", {}}}},
            ScriptEntry{"B", {}}};
}

} // namespace

using script_forest::Path;

// QtTest calls moves() once per row of moves_data(), and each call builds a fresh tree, so rows do
// not affect each other.
class ScriptForestTest : public QObject {
    Q_OBJECT

private slots:
    void moves_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Path>("moved");
        // The row above A2 is y, the last descendant of A1, so A2 takes y's place {0, 0, 0, 0} and
        // y becomes the second child of x.
        QTest::newRow("up: the entry above is deep")
            << Path{0, 1} << true << "A(A1(x(A2,y))),B" << Path{0, 0, 0, 0};
        // x takes A1's index and carries y along; A1 is left a leaf.
        QTest::newRow("up: first child goes before its parent")
            << Path{0, 0, 0} << true << "A(x(y),A1,A2),B" << Path{0, 0};
        QTest::newRow("up: a subtree moves whole")
            << Path{1} << true << "A(A1(x(y)),B,A2)" << Path{0, 1};
        // An empty path in the last column stands for a refused move, which must leave the tree
        // unchanged.
        QTest::newRow("up: the first entry stays")
            << Path{0} << true << "A(A1(x(y)),A2),B" << Path{};
        QTest::newRow("down: with its children")
            << Path{0, 0} << false << "A(A2,A1(x(y))),B" << Path{0, 1};
        QTest::newRow("down: no next sibling")
            << Path{0, 1} << false << "A(A1(x(y)),A2),B" << Path{};
        QTest::newRow("no such entry") << Path{5} << false << "A(A1(x(y)),A2),B" << Path{};
        QTest::newRow("nothing selected") << Path{} << true << "A(A1(x(y)),A2),B" << Path{};
    }
    void moves() {
        QFETCH(Path, path);
        QFETCH(bool, up);
        QFETCH(QString, after);
        QFETCH(Path, moved);
        QList<ScriptEntry> entries = deepTree();
        const std::optional<Path> result =
            up ? script_forest::moveUp(entries, path) : script_forest::moveDown(entries, path);
        QCOMPARE(shape(entries), after);
        QCOMPARE(result.value_or(Path{}), moved);
        QCOMPARE(script_forest::countEntries(entries), 6);
    }

    void stateOfAPathThatNamesNothing() {
        // {3} lies past the two top-level entries, while {0, 0, 0, 0} is y; both are expected to
        // give the same state.
        const QList<ScriptEntry> entries = deepTree();
        const script_forest::CommandState none = script_forest::stateForSelection(entries, {3});
        QCOMPARE(none, (script_forest::CommandState{true, false, false}));
        const script_forest::CommandState deepest =
            script_forest::stateForSelection(entries, {0, 0, 0, 0});
        QCOMPARE(deepest, (script_forest::CommandState{true, false, false}));
    }
};

QTEST_APPLESS_MAIN(ScriptForestTest)
#include "test_script_forest.moc"
