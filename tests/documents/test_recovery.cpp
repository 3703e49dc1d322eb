// The recovery file of unsaved text: kept while the document is modified, gone after Save, offered
// at the next start after the program was killed.
#include "tests/documents/document_program.h"

#include "documents/recovery_controller.h"
#include "documents/recovery_store.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstring>

namespace {

QString recoveryFolder(const ProgramFolderFixture& folder) {
    return folder.path(QStringLiteral("Recovery"));
}

// A folder that does not exist yet gives an empty list, so the tests can poll before the first
// recovery file is written.
QStringList recoveryFiles(const ProgramFolderFixture& folder) {
    return QDir(recoveryFolder(folder)).entryList({QStringLiteral("*.rec")}, QDir::Files);
}

// The controller is found by its type and its object name, so renaming that object in the program
// breaks these tests.
RecoveryController& recovery(TMAIN& main) {
    return *main.findChild<RecoveryController*>(QStringLiteral("Recovery"));
}

// A process id that runs nothing.
constexpr qint64 kDeadProcess = 2147483000;

// The child program run of killedProgramIsRecovered: starts the program in the folder, opens the
// file, types, and waits (for the kill) once the recovery file holds the typing.
int childRun(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    ScriptedPrompter prompter;
    auto main = startProgram(ProgramFolder(folder), prompter, file);
    // A short interval makes the recovery file appear soon after the typing, which is what the
    // parent process waits for.
    recovery(*main).timer()->setInterval(20);
    // The text goes in at the caret, at the start of the opened file, so the parent expects it
    // before the file's own text.
    main->editor()->setSelectedText(QStringLiteral("набрано до kill -9 "));
    // Stays until killed.
    return app.exec();
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void appearsWhileModifiedAndGoesAfterSave() {
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("r.html"), "old\r\n"));
        recovery(*p.main).timer()->setInterval(10);
        // The wait leaves room for several ticks of the 10 ms timer, so a file written for
        // unmodified text would show up.
        QTest::qWait(60);
        QVERIFY(recoveryFiles(p.folder).isEmpty()); // not modified: nothing to keep
        p.edit(QStringLiteral("new "));
        // The file is written by a timer, not by the edit itself, hence the polling.
        QTRY_COMPARE(recoveryFiles(p.folder).size(), 1);
        const QByteArray kept =
            p.folder.readFile(QStringLiteral("Recovery/") + recoveryFiles(p.folder).value(0));
        const std::optional<RecoveryRecord> record = recovery_format::decode(kept);
        QVERIFY(record);
        QCOMPARE(record->documentPath, p.doc(QStringLiteral("r.html")));
        QCOMPARE(record->text, QStringLiteral("new old\r\n"));
        p.run(CommandId::Save);
        QTRY_VERIFY(recoveryFiles(p.folder).isEmpty());
    }

    // A file where the folder should be: said once, naming the file, and the typing goes on.
    void unwritableRecoveryFolderIsReportedOnce() {
        DocumentProgram p;
        // A plain file under the folder's name makes creating the folder fail, whatever rights the
        // test runs with.
        p.folder.writeFile(QStringLiteral("Recovery"), "in the way");
        recovery(*p.main).timer()->setInterval(10);
        p.edit(QStringLiteral("text"));
        QTRY_COMPARE(p.prompter.messages.size(), 1);
        // After the first message the timer has time for about six more ticks, any of which could
        // repeat it.
        QTest::qWait(60);
        QCOMPARE(p.prompter.messages.size(), 1);
        const QString text = p.prompter.messages[0].text;
        QVERIFY2(text.contains(recoveryFolder(p.folder)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("не создаётся")), qPrintable(text));
        QCOMPARE(p.editor().editorText(), QStringLiteral("text\r\n"));
    }

    void untitledTextIsKeptWithoutSaveAs() {
        DocumentProgram p;
        // With the recovery timer too slow to matter here, the file below comes from the auto-save
        // tick: untitled text goes to recovery instead of raising a Save As dialog.
        p.main->autoSaveTimer()->start(10); // the recovery timer stays at its minute
        p.edit(QStringLiteral("черновик"));
        QTRY_COMPARE(recoveryFiles(p.folder).size(), 1);
        QTest::qWait(50);
        QVERIFY(p.prompter.fileRequests.isEmpty());
        // Given up on purpose (a new document): the file goes.
        p.prompter.answer(QStringLiteral("TNew1"), DocumentOperations::No);
        p.run(CommandId::NewDocument);
        QTRY_VERIFY(recoveryFiles(p.folder).isEmpty());
    }

    void restoreAtStart_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }
    void restoreAtStart() {
        QFETCH(int, answer);
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        QDir(folder.path(QString())).mkdir(QStringLiteral("docs"));
        const QString doc = folder.path(QStringLiteral("docs/page.html"));
        folder.writeFile(QStringLiteral("docs/page.html"), "saved\r\n");
        // The store names its file after the process id it is given, so this one looks like the
        // leftover of a program that no longer runs.
        RecoveryStore dead(recoveryFolder(folder), kDeadProcess);
        RecoveryRecord record{doc,
                              QStringLiteral("page.html"),
                              {text_encoding::Encoding::Utf8, true},
                              QDateTime(QDate(2026, 3, 4), QTime(5, 6)),
                              QString::fromUtf8("несохранённое 😀\r\n")};
        // write() returns the error text, and an empty one means success.
        QVERIFY(dead.write(record).isEmpty());

        ScriptedPrompter prompter;
        prompter.answer(QStringLiteral("RecoveryQuestion"), answer);
        QString question;
        prompter.onWindow(QStringLiteral("RecoveryQuestion"), [&](QDialog& d) {
            question = static_cast<QMessageBox&>(d).text();
            return answer;
        });
        auto main = startProgram(folder.folder(), prompter, QString());
        QTRY_VERIFY(prompter.asked.contains(QStringLiteral("RecoveryQuestion")));
        QVERIFY(question.contains(doc));
        // How the hour is written depends on the date format in use, so both "05" and "5:06" pass.
        QVERIFY(question.contains(QStringLiteral("05")) ||
                question.contains(QStringLiteral("5:06")));
        if (answer == QMessageBox::Yes) {
            QCOMPARE(main->editor()->editorText(), record.text);
            QVERIFY(main->document().documentModified);
            QCOMPARE(main->document().documentPath, doc);
            QCOMPARE(main->statusPanel(3)->text(), QStringLiteral("UTF-8 · CR LF"));
            // Now this copy's own file; saving ends it.
            QCOMPARE(recoveryFiles(folder),
                     QStringList{QString::number(QCoreApplication::applicationPid()) + ".rec"});
            main->commands().run(CommandId::Save);
            // The record was made with Utf8 and true, and the save keeps to that: the bytes EF BB
            // BF come before the text.
            QCOMPARE(folder.readFile(QStringLiteral("docs/page.html")),
                     QByteArray("\xEF\xBB\xBFнесохранённое 😀\r\n"));
            QTRY_VERIFY(recoveryFiles(folder).isEmpty());
        } else {
            QCOMPARE(main->editor()->editorText(), QStringLiteral("\r\n"));
            // The program is closed before the check, which shows that neither the refusal nor the
            // shutdown removes the dead process's file.
            main.reset();
            // Kept for the next choice.
            QCOMPARE(recoveryFiles(folder), QStringList{QString::number(kDeadProcess) + ".rec"});
        }
    }

    // A real program run killed with SIGKILL: its typing is offered at the next start.
    void killedProgramIsRecovered() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        folder.writeFile(QStringLiteral("page.html"), "текст\r\n");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child is a full program with a window, and the offscreen platform lets it run
        // without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child-run"), folder.path(QString()),
                     folder.path(QStringLiteral("page.html"))});
        QVERIFY(child.waitForStarted());
        // The long limit covers the start of a whole program in the child. The file's presence is
        // the signal that the typing has been kept.
        QTRY_VERIFY_WITH_TIMEOUT(!recoveryFiles(folder).isEmpty(), 20000);
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The document on disk is unchanged, so the typed text checked below can come from the
        // recovery file alone.
        QCOMPARE(folder.readFile(QStringLiteral("page.html")), QByteArray("текст\r\n"));

        ScriptedPrompter prompter;
        prompter.answer(QStringLiteral("RecoveryQuestion"), QMessageBox::Yes);
        // No file name is passed, so the document path checked at the end must come from the
        // recovery record.
        auto main = startProgram(folder.folder(), prompter, QString());
        QTRY_VERIFY(main->document().documentModified);
        QCOMPARE(main->editor()->editorText(), QStringLiteral("набрано до kill -9 текст\r\n"));
        QCOMPARE(main->document().documentPath, folder.path(QStringLiteral("page.html")));
    }
};

int main(int argc, char** argv) {
    // This is decided before the test's own application is made, because childRun() creates one
    // and a process can have just one. Four arguments are required since childRun() reads argv[2]
    // and argv[3].
    if (argc >= 4 && std::strcmp(argv[1], "--child-run") == 0)
        return childRun(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery.moc"
