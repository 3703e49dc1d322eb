// "Да" in a save-before-discard window: the step that throws the text away (closing, opening
// another file, placing a new text) runs only when the save wrote the file.
#include "tests/documents/document_program.h"

#include <QFile>

namespace {

enum Mode { SaveAsCancelled, WriteFails, Saved };

struct Row {
    const char* window;
    CommandId command; // Exit: closing the main window
};

using enum CommandId;
const Row kRows[] = {
    {"TExit1", Exit},          {"TOpen1", Open},
    {"TNew1", NewDocument},    {"THTML11", NewHtmlTemplate},
    {"TPHP1", NewPhpTemplate}, {"TCSS1", NewCssTemplate},
    {"TOpen2", JournalEntry2},
};

} // namespace

class SaveBeforeDiscardTest : public QObject {
    Q_OBJECT

private slots:
    void yesDiscardsOnlyWhatWasSaved_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<int>("mode");
        for (const Row& row : kRows) {
            QTest::addRow("%s, Save As cancelled", row.window)
                << row.window << row.command << int(SaveAsCancelled);
            QTest::addRow("%s, write fails", row.window)
                << row.window << row.command << int(WriteFails);
            QTest::addRow("%s, saved", row.window) << row.window << row.command << int(Saved);
        }
    }
    void yesDiscardsOnlyWhatWasSaved() {
        QFETCH(QString, window);
        QFETCH(CommandId, command);
        QFETCH(int, mode);
        DocumentProgram p;
        QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
        const QString other = p.writeDoc("other.html", "other\r\n");
        const QString bound = p.writeDoc("bound.html", "bound\r\n");
        if (mode == SaveAsCancelled) {
            p.edit(QStringLiteral("draft"));
        } else {
            p.open(bound);
            p.edit(QStringLiteral("edited "));
            if (mode == WriteFails) {
                QVERIFY(QFile::remove(bound));
                QVERIFY(QDir().mkdir(bound)); // nothing can replace a folder
            }
        }
        p.folder.writeFile(QStringLiteral("History.dat"), win1251(bound + "\r\n" + other + "\r\n"));
        p.run(CommandId::JournalRebuild);
        const QStringList before = p.lines();
        const QString path = p.state().documentPath;
        const QString name = p.panel0().text();
        const qsizetype requestsBefore = p.prompter.fileRequests.size();

        p.prompter.answer(window, 1); // "Да"
        if (mode == SaveAsCancelled)
            p.cancelChooser();
        p.choose(other); // for the Open dialog, should it come
        if (command == CommandId::Exit)
            p.main->close();
        else
            p.run(command);

        QCOMPARE(p.prompter.asked, QStringList{window});
        if (mode == Saved) {
            QCOMPARE(p.readDoc("bound.html"), QByteArray("edited bound\r\n"));
            if (command != CommandId::Exit) // closing leaves the text where it is
                QVERIFY(p.lines() != before);
            QVERIFY(!p.state().documentModified);
            QCOMPARE(p.main->isVisible(), command != CommandId::Exit);
            return;
        }
        QCOMPARE(p.prompter.messages.size(), mode == WriteFails ? 1 : 0);
        QCOMPARE(p.lines(), before);
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.state().documentPath, path);
        QCOMPARE(p.panel0().text(), name);
        QVERIFY(p.main->isVisible());
        // No Open dialog after the failed save: only the Save As dialog, when there was one.
        QCOMPARE(p.prompter.fileRequests.size() - requestsBefore, mode == SaveAsCancelled ? 1 : 0);
    }
};

QTEST_MAIN(SaveBeforeDiscardTest)
#include "test_save_before_discard.moc"
