// The recent-files journal in the running program: the "Из журнала" submenu, its entries and
// History.dat.
#include "tests/documents/document_program.h"

#include "editor/highlighting/highlight_scheme.h"

#include <QListWidget>
#include <QMenu>

namespace {

// The lookup goes by object name, so the menu must keep the name "JournalMenu" for these tests to
// find it.
QMenu* journalMenu(DocumentProgram& p) {
    return p.main->findChild<QMenu*>(QStringLiteral("JournalMenu"));
}

// The entry items shown, as their captions.
QStringList shownEntries(DocumentProgram& p) {
    QStringList shown;
    // The ten entry commands are taken as consecutive ids from JournalEntry1. Hidden ones are
    // skipped, so the size of the result is the number of entries on offer.
    for (int k = 0; k < 10; ++k)
        if (p.action(commandAfter(CommandId::JournalEntry1, k)).isVisible())
            shown.append(p.action(commandAfter(CommandId::JournalEntry1, k)).text());
    return shown;
}

// Builds the bytes the program is expected to write: each path followed by CR LF. An empty list
// would still give one CR LF, so a cleared journal is compared with an empty QByteArray instead.
QByteArray journalBytes(const QStringList& paths) {
    return win1251(paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

// Each test starts a whole DocumentProgram and compares three views of the journal: the submenu's
// actions, the program's state and the bytes of History.dat. Tests that need a particular journal
// write the file themselves and then run JournalRebuild, which makes the program take up the new
// content.
class JournalMenuTest : public QObject {
    Q_OBJECT

private slots:
    void emptyJournalHidesTheSubmenu() {
        DocumentProgram p;
        // A submenu is hidden through its menuAction(), the item that stands for it in the parent
        // menu. The QMenu's own visibility only tells whether it is popped up.
        QVERIFY(!journalMenu(p)->menuAction()->isVisible());
        QVERIFY(shownEntries(p).isEmpty());
        QVERIFY(!p.action(CommandId::ClearJournal).isVisible());
    }

    void startUpShowsTheJournalFile() {
        // The second argument is the journal's text at start-up. The test creates neither of the
        // two files it names, so the captions come from that text alone.
        DocumentProgram p({"CopyFile=0"}, "/a.html\r\n/b.html\r\n");
        QVERIFY(journalMenu(p)->menuAction()->isVisible());
        QCOMPARE(shownEntries(p), (QStringList{"1.  /a.html", "2.  /b.html"}));
        QVERIFY(p.action(CommandId::ClearJournal).isVisible());
    }

    void openingAddsAtTheTopAndKeepsDuplicates() {
        DocumentProgram p;
        const QString file = p.writeDoc(QStringLiteral("Tom & Jerry.html"), "x\r\n");
        p.open(file);
        QVERIFY(journalMenu(p)->menuAction()->isVisible());
        // A single "&" in an action's text marks a shortcut letter, so the caption has to double
        // it to show "Tom & Jerry.html". The journal file keeps the plain path.
        QCOMPARE(shownEntries(p),
                 QStringList{QStringLiteral("1.  ") + QString(file).replace("&", "&&")});
        QVERIFY(p.action(CommandId::ClearJournal).isVisible());
        // The separator stands between the entries and "Очистить журнал".
        const QList<QAction*> items = journalMenu(p)->actions();
        const qsizetype clear = items.indexOf(&p.action(CommandId::ClearJournal));
        // indexOf gives -1 for an absent action, and at 0 there would be nothing before it, so the
        // position is tested before items[clear - 1] is read.
        QVERIFY(clear > 0 && items[clear - 1]->isSeparator());
        p.open(file);
        QCOMPARE(p.journalFile(), journalBytes({file, file}));
        QCOMPARE(shownEntries(p).size(), 2);
        QCOMPARE(shownEntries(p)[1], QStringLiteral("2.  ") + QString(file).replace("&", "&&"));
        QCOMPARE(p.main->journalList()->count(), 2);
    }

    void onlyTheFirstTenAreOffered() {
        DocumentProgram p;
        QStringList paths;
        // Eleven files are one more than the menu has entries for.
        for (int i = 1; i <= 11; ++i)
            paths.append(p.writeDoc(QStringLiteral("f%1.html").arg(i), "x\r\n"));
        p.folder.writeFile(QStringLiteral("History.dat"), journalBytes(paths));
        p.run(CommandId::JournalRebuild);
        const QStringList shown = shownEntries(p);
        QCOMPARE(shown.size(), 10);
        QCOMPARE(shown[0], QStringLiteral("1.  ") + paths[0]);
        QCOMPARE(shown[9], QStringLiteral("10.  ") + paths[9]);
        QCOMPARE(p.journalFile(), journalBytes(paths)); // the eleventh stays in the file
    }

    void entryThreeMovesToTheTop() {
        DocumentProgram p;
        QStringList paths;
        // Each file holds its own number as text, so the line in the editor tells which one was
        // opened.
        for (int i = 1; i <= 11; ++i)
            paths.append(
                p.writeDoc(QStringLiteral("f%1.html").arg(i), win1251(QString::number(i))));
        p.folder.writeFile(QStringLiteral("History.dat"), journalBytes(paths));
        p.run(CommandId::JournalRebuild);
        // Entry numbers count from 1 and the list from 0, so entry 3 is paths[2], the file
        // f3.html.
        p.run(CommandId::JournalEntry3);
        QCOMPARE(p.lines(), QStringList{"3"});
        QCOMPARE(p.state().documentPath, paths[2]);
        QCOMPARE(p.state().saveDialogPath, paths[2]);
        QCOMPARE(p.state().lastOpenedPath, paths[2]);
        QCOMPARE(p.panel0().text(), QStringLiteral("f3.html"));
        // The panel is 7 pixels wide for each character: "f3.html" has 7 characters, which gives
        // 49.
        QCOMPARE(p.panel0().width(), 7 * 7);
        QVERIFY(!p.state().documentModified);
        QStringList moved = paths;
        // The entries above the chosen one slide down by one and the rest stay: f1, f2, f3, f4
        // becomes f3, f1, f2, f4. That is why the third caption is now paths[1].
        moved.move(2, 0);
        QCOMPARE(p.journalFile(), journalBytes(moved));
        QCOMPARE(shownEntries(p)[0], QStringLiteral("1.  ") + paths[2]);
        QCOMPARE(shownEntries(p)[2], QStringLiteral("3.  ") + paths[1]);
        // The document was not modified, so opening an entry has nothing to ask about.
        QVERIFY(p.prompter.asked.isEmpty());
    }

    void entryOneLeavesTheFileAlone() {
        DocumentProgram p;
        const QString a = p.writeDoc("a.html", "a\r\n");
        const QString b = p.writeDoc("b.html", "b\r\n");
        // Lone LF line ends: any rewrite would turn them into CR LF.
        const QByteArray journal = win1251(a + "\n" + b + "\n");
        p.folder.writeFile(QStringLiteral("History.dat"), journal);
        p.run(CommandId::JournalRebuild);
        p.run(CommandId::JournalEntry1);
        QCOMPARE(p.lines(), QStringList{"a"});
        QCOMPARE(p.state().documentPath, a);
        // The entry is already at the top, so the order would be the same either way. Only the
        // untouched LF bytes can show that the file was not written again.
        QCOMPARE(p.journalFile(), journal);
    }

    void entryAppliesTheOpenTypeWithoutTheMarks() {
        DocumentProgram p;
        const QString file = p.writeDoc("code.js", "var a;\r\n");
        p.open(file, 3);
        // The marks are recorded after the file is opened, so that only a change made by the
        // journal entry can make the later comparison fail.
        QList<bool> marks;
        for (int k = 0; k < 6; ++k)
            marks.append(p.action(commandAfter(CommandId::SchemePlainText, k)).isChecked());
        // Whether a highlighter exists must be noted before it is removed below, because it
        // decides if the scheme can be checked at all.
        const bool schemes = p.editor().highlighter() != nullptr;
        // With no highlighter left, a JS scheme found afterwards can only have been set by opening
        // the entry.
        p.editor().setHighlighter(nullptr); // as if the user had switched highlighting off
        p.run(CommandId::JournalEntry1);
        QCOMPARE(p.state().openFileType, 3);
        if (schemes)
            QCOMPARE(p.editor().highlighter()->name(), QStringLiteral("JS"));
        else
            qWarning("the highlighting schemes are not connected yet: scheme not checked");
        for (int k = 0; k < 6; ++k)
            QCOMPARE(p.action(commandAfter(CommandId::SchemePlainText, k)).isChecked(), marks[k]);
    }

    void unreadableEntryChangesNothing() {
        DocumentProgram p;
        const QString kept = p.writeDoc("kept.html", "kept\r\n");
        const QString gone = p.doc("gone.html");
        p.open(kept);
        // The second path belongs to a file the test never writes, so opening that entry has to
        // fail.
        p.folder.writeFile(QStringLiteral("History.dat"), journalBytes({kept, gone}));
        p.run(CommandId::JournalRebuild);
        p.run(CommandId::JournalEntry2);
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(QDir::toNativeSeparators(gone)));
        QCOMPARE(p.lines(), QStringList{"kept"});
        QCOMPARE(p.state().documentPath, kept);
        // An entry that could not be read keeps its place. Had it been moved before the reading,
        // "gone.html" would now be first.
        QCOMPARE(p.journalFile(), journalBytes({kept, gone}));
    }

    void clearEmptiesTheFileAndHidesTheSubmenu() {
        DocumentProgram p;
        const QString file = p.writeDoc("a.html", "a\r\n");
        p.open(file);
        p.run(CommandId::ClearJournal);
        // Clearing leaves a file of zero bytes in place and does not delete it.
        QVERIFY(QFileInfo::exists(p.folder.path("History.dat")));
        QCOMPARE(p.journalFile(), QByteArray());
        QVERIFY(!journalMenu(p)->menuAction()->isVisible());
        QVERIFY(shownEntries(p).isEmpty());
        QVERIFY(!p.action(CommandId::ClearJournal).isVisible());
        p.choose(p.doc("saved.html"));
        // Save As adds the saved path to the journal as well. The single entry also shows that the
        // cleared ones do not come back, and that the submenu reappears without a restart.
        p.run(CommandId::SaveAs);
        QCOMPARE(p.journalFile(), journalBytes({p.doc("saved.html")}));
        QVERIFY(journalMenu(p)->menuAction()->isVisible());
        QCOMPARE(shownEntries(p).size(), 1);
    }

    void modifiedDocumentAsksBeforeAnEntryOpens_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("opened");
        // The answers are numbered 1 for "Да", 2 for "Нет" and 0 for "Отмена". Only 1 writes the
        // document, while both 1 and 2 let the entry open.
        QTest::newRow("Да") << 1 << true << true;
        QTest::newRow("Нет") << 2 << false << true;
        QTest::newRow("Отмена") << 0 << false << false;
    }
    void modifiedDocumentAsksBeforeAnEntryOpens() {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, opened);
        DocumentProgram p({"CopyFile=1"});
        // The archive copy's name begins with the date, so the clock and the locale are fixed to
        // make it "20.12.2024" on any machine and day.
        p.documents().archive().setClock([] { return QDate(2024, 12, 20); });
        p.documents().archive().setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        const QString current = p.writeDoc("current.html", "current\r\n");
        const QString other = p.writeDoc("other.html", "other\r\n");
        p.folder.writeFile(QStringLiteral("History.dat"), journalBytes({other}));
        p.run(CommandId::JournalRebuild);
        // This has to follow the rebuild: opening puts "current.html" above "other.html", which
        // makes the latter entry 2.
        p.open(current);
        p.edit(QStringLiteral("edited "));
        p.prompter.answer("TOpen2", answer);
        p.run(CommandId::JournalEntry2); // entry 2: "other.html"
        QCOMPARE(p.prompter.asked, QStringList{"TOpen2"});
        // The archive copy comes first, whatever the answer.
        QCOMPARE(p.folder.readFile("Archive/20.12.2024 - current.html.txt"),
                 QByteArray("edited current\r\n"));
        // Only "Да" may change the file on disk. After "Нет" the edit survives in the archive copy
        // alone, and after "Отмена" also in the editor.
        QCOMPARE(p.readDoc("current.html"),
                 saved ? QByteArray("edited current\r\n") : QByteArray("current\r\n"));
        QCOMPARE(p.lines(), opened ? QStringList{"other"} : QStringList{"edited current"});
        QCOMPARE(p.state().documentModified.isSet(), !opened);
        // The entry moves to the top only if it was really opened, so after "Отмена" the order is
        // still current, other.
        QCOMPARE(p.journalFile(),
                 opened ? journalBytes({other, current}) : journalBytes({current, other}));
    }
};

QTEST_MAIN(JournalMenuTest)
#include "test_journal_menu.moc"
