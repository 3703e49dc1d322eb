// The six scheme items' self-toggling marks and RefreshHighlighting, on a real code editor.
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/scheme_menu.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace {

// Six checkable actions, Action50 first, over a real editor and the five schemes.
struct Menu {
    // `menu` is the last member, so the editor, the schemes, `owner` and `actions` already exist
    // when makeActions() runs here and fills the list. Moving `menu` above them would use members
    // not yet built.
    Menu() : menu(editor, schemes, makeActions()) {}

    QList<QAction*> makeActions() {
        QList<QAction*> list;
        for (int i = 0; i < 6; ++i) {
            // Parented to `owner`, which deletes the actions together with the fixture.
            auto* a = new QAction(QStringLiteral("Action%1").arg(50 + i), &owner);
            a->setCheckable(true);
            list.append(a);
        }
        actions = list;
        return list;
    }

    // As the command table runs a checkable command: Qt flips the mark, then the effect runs.
    void choose(CommandId id) {
        // The command's distance from SchemePlainText is the index in the list, so the six scheme
        // commands must be numbered in a row and in menu order. SchemeCss is 4 after it and flips
        // the fifth mark.
        actions[commandNumber(id) - commandNumber(CommandId::SchemePlainText)]->toggle();
        menu.run(id);
    }

    // One character for each action in menu order, 'x' for marked: "....x." is CSS alone.
    QString marks() const {
        QString s;
        for (QAction* a : actions)
            s += a->isChecked() ? u'x' : u'.';
        return s;
    }

    QString scheme() const { return editor.highlighter() ? editor.highlighter()->name() : "-"; }

    // Sets the marks without running a command, so a test can begin with marks that do not match
    // the scheme. The string needs six characters.
    void setMarks(const QString& m) {
        for (int i = 0; i < 6; ++i)
            actions[i]->setChecked(m[i] == u'x');
    }

    QObject owner;
    QList<QAction*> actions;
    CodeEditor editor;
    HighlightSchemes schemes;
    SchemeMenu menu;
};

} // namespace

// The tables give a starting scheme and starting marks, then the scheme and marks expected after
// commands or a refresh. "-" stands for no highlighter.
class TestSchemeMenu : public QObject {
    Q_OBJECT

private slots:
    void choosing_data();
    void choosing();
    void refresh_data();
    void refresh();
    void insertionCommandsLeaveTheMarks();
};

void TestSchemeMenu::choosing_data() {
    QTest::addColumn<QString>("startScheme");
    QTest::addColumn<QString>("startMarks");
    QTest::addColumn<QList<CommandId>>("chosen");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("marks");

    QTest::newRow("HTML to CSS") << "HTML"
                                 << ".x...." << QList<CommandId>{CommandId::SchemeCss} << "CSS"
                                 << "....x.";
    // The first choice marks CSS and turns it on. The second finds it marked, so the toggle clears
    // the mark, and the command then switches highlighting off and marks plain text.
    QTest::newRow("CSS twice switches off")
        << "HTML"
        << ".x...." << QList<CommandId>{CommandId::SchemeCss, CommandId::SchemeCss} << "-"
        << "x.....";
    // Four choices in a row on one menu: each must clear the mark of the one before, or the last
    // row of marks would hold more than one 'x'.
    QTest::newRow("each scheme item")
        << "-"
        << "x....."
        << QList<CommandId>{CommandId::SchemeHtml, CommandId::SchemeJavaScript,
                            CommandId::SchemeBasic, CommandId::SchemeSql}
        << "SQL"
        << ".....x";
    QTest::newRow("JS item") << "-"
                             << "x....." << QList<CommandId>{CommandId::SchemeJavaScript} << "JS"
                             << "..x...";
    QTest::newRow("Basic item") << "-"
                                << "x....." << QList<CommandId>{CommandId::SchemeBasic} << "Basic"
                                << "...x..";
    QTest::newRow("plain text clears the others")
        << "SQL"
        << ".....x" << QList<CommandId>{CommandId::SchemePlainText} << "-"
        << "x.....";
    // The toggle has just cleared this mark, so the command has to set it again; plain text cannot
    // be switched off by choosing it.
    QTest::newRow("plain text again keeps its mark")
        << "-"
        << "x....." << QList<CommandId>{CommandId::SchemePlainText} << "-"
        << "x.....";
    // Only a plain text item that was unmarked clears the others. Here it was already marked, so
    // the HTML mark stays although highlighting goes off.
    QTest::newRow("plain text when marked, others kept")
        << "HTML"
        << "xx...." << QList<CommandId>{CommandId::SchemePlainText} << "-"
        << "xx....";
    QTest::newRow("marked HTML again") << "HTML"
                                       << ".x...." << QList<CommandId>{CommandId::SchemeHtml} << "-"
                                       << "x.....";
}

void TestSchemeMenu::choosing() {
    QFETCH(QString, startScheme);
    QFETCH(QString, startMarks);
    QFETCH(QList<CommandId>, chosen);
    QFETCH(QString, scheme);
    QFETCH(QString, marks);
    Menu m;
    m.editor.setHighlighter(startScheme == "-" ? nullptr : m.schemes.find(startScheme));
    m.setMarks(startMarks);
    for (CommandId id : chosen)
        m.choose(id);
    QCOMPARE(m.scheme(), scheme);
    QCOMPARE(m.marks(), marks);
}

// The starting marks sometimes disagree with the scheme, to show that a refresh sets them from the
// scheme in use.
void TestSchemeMenu::refresh_data() {
    QTest::addColumn<QString>("startScheme");
    QTest::addColumn<QString>("startMarks");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("marks");

    QTest::newRow("1 web documents") << "CSS"
                                     << "....x." << 1 << "HTML"
                                     << ".x....";
    // Filter 2 names no scheme of its own: CSS stays, and the wrong HTML mark moves to CSS.
    QTest::newRow("2 PHP keeps the scheme") << "CSS"
                                            << ".x...." << 2 << "CSS"
                                            << "....x.";
    QTest::newRow("3 Java") << "HTML"
                            << ".x...." << 3 << "JS"
                            << "..x...";
    QTest::newRow("4 SQL") << "HTML"
                           << ".x...." << 4 << "SQL"
                           << ".....x";
    QTest::newRow("5 style sheets") << "HTML"
                                    << ".x...." << 5 << "CSS"
                                    << "....x.";
    QTest::newRow("6 all files keeps the scheme") << "Basic"
                                                  << "x....." << 6 << "Basic"
                                                  << "...x..";
    // With no highlighter and a filter that keeps the scheme there is nothing to mark from, so
    // even a stale JS mark is left.
    QTest::newRow("off: marks stay") << "-"
                                     << "..x..." << 6 << "-"
                                     << "..x...";
    QTest::newRow("off, then HTML") << "-"
                                    << "x....." << 1 << "HTML"
                                    << ".x....";
}

void TestSchemeMenu::refresh() {
    QFETCH(QString, startScheme);
    QFETCH(QString, startMarks);
    QFETCH(int, filter);
    QFETCH(QString, scheme);
    QFETCH(QString, marks);
    Menu m;
    m.editor.setHighlighter(startScheme == "-" ? nullptr : m.schemes.find(startScheme));
    m.setMarks(startMarks);
    // Called directly, with no action toggled first, unlike the commands that go through choose().
    m.menu.refresh(filter);
    QCOMPARE(m.scheme(), scheme);
    QCOMPARE(m.marks(), marks);
}

void TestSchemeMenu::insertionCommandsLeaveTheMarks() {
    // An insertion command switches a CSS document to HTML; the menu still shows CSS.
    Menu m;
    m.choose(CommandId::SchemeCss);
    // Sets the highlighter past the menu, so from here the marks say CSS while the editor uses
    // HTML.
    m.editor.setHighlighter(&m.schemes.scheme(SchemeId::Html));
    QCOMPARE(m.marks(), QStringLiteral("....x."));
    // Choosing CSS again is then the marked item again: highlighting off.
    m.choose(CommandId::SchemeCss);
    // The mark decides, not the scheme in use: the toggle cleared the CSS mark, so highlighting
    // goes off instead of returning to CSS.
    QCOMPARE(m.scheme(), QStringLiteral("-"));
    QCOMPARE(m.marks(), QStringLiteral("x....."));
}

QTEST_MAIN(TestSchemeMenu)
#include "test_scheme_menu.moc"
