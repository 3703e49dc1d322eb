// The program's own files: none of them can hang the start (a FIFO in place of a file), a list
// that fails to load is kept aside before it is written over, Setting.ini is written once at
// exit and once per ApplyOptions, recovery offers only text that differs from the file, and an
// in-place save cut off by a kill is offered back at the next start.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/atomic_file.h"
#include "core/file_save.h"
#include "documents/recovery_store.h"
#include "editor/code_editor.h"
#include "editor/options/option_dialog.h"
#include "scripts/script_tree.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void makeFifo(const ProgramFolderFixture& folder, const QString& relative) {
    const QString path = folder.path(relative);
    QFile::remove(path);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

QStringList badCopies(const ProgramFolderFixture& folder, const QString& relative) {
    const QFileInfo info(folder.path(relative));
    return info.dir().entryList({info.fileName() + ".bad-*"}, QDir::Files | QDir::System);
}

} // namespace

class TestProgramFileSafety : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A read that blocks would hang the test: fail it instead.
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(60);
    }
    void cleanup() {
        ::alarm(0);
        setAtomicWriteObserver({});
    }

    void fifoProgramFilesDoNotHang_data() {
        QTest::addColumn<QStringList>("fifos");
        QTest::newRow("Setting.ini") << QStringList{"Setting.ini"};
        QTest::newRow("History.dat") << QStringList{"History.dat"};
        QTest::newRow("Baze.dat") << QStringList{"Scripts/Baze.dat"};
        QTest::newRow("Note.dat") << QStringList{"Note.dat"};
        QTest::newRow("all at once")
            << QStringList{"Setting.ini", "History.dat", "Scripts/Baze.dat", "Note.dat"};
    }
    void fifoProgramFilesDoNotHang() {
        QFETCH(QStringList, fifos);
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        for (const QString& f : fifos)
            makeFifo(folder, f);
        ScriptedPrompter prompter;
        auto main = startProgram(folder.folder(), prompter, QString());
        QVERIFY(main);
        main->commands().run(CommandId::JournalRebuild); // the journal submenu reads History.dat
        QApplication::processEvents();
        main->close();
        main.reset();
        // Each FIFO is still there, never written into.
        for (const QString& f : fifos) {
            struct stat st;
            QVERIFY2(::lstat(QFile::encodeName(folder.path(f)).constData(), &st) == 0 &&
                         S_ISFIFO(st.st_mode),
                     qPrintable(f));
        }
    }

    // A list that cannot be understood is copied aside before the first write over it, and the
    // message that reported it says where.
    void unreadableListIsKeptAside() {
        ProgramFolderFixture folder;
        const QByteArray garbage("\x01\x02 not a script list\r\n   \x03 deeper\r\n");
        folder.writeFile(QStringLiteral("Scripts/Baze.dat"), garbage);
        const QString path = folder.path(QStringLiteral("Scripts/Baze.dat"));
        QTreeWidget tree;
        QString error;
        QVERIFY(!loadScriptTreeFile(path, &tree, &error));
        QVERIFY2(error.contains(QStringLiteral(".bad-")), qPrintable(error));
        QVERIFY(badCopies(folder, QStringLiteral("Scripts/Baze.dat")).isEmpty());
        QVERIFY(writeFileAtomically(path, "new list\r\n").isEmpty());
        const QStringList copies = badCopies(folder, QStringLiteral("Scripts/Baze.dat"));
        QCOMPARE(copies.size(), 1);
        QVERIFY(error.contains(copies.first()));
        QCOMPARE(folder.readFile(QStringLiteral("Scripts/") + copies.first()), garbage);
        QCOMPARE(folder.readFile(QStringLiteral("Scripts/Baze.dat")), QByteArray("new list\r\n"));
        // Once: the next write just writes.
        QVERIFY(writeFileAtomically(path, "newer\r\n").isEmpty());
        QCOMPARE(badCopies(folder, QStringLiteral("Scripts/Baze.dat")).size(), 1);
    }

    // At start: the message about the list says where it will be kept.
    void startReportsTheKeptCopy() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        folder.writeFile(QStringLiteral("Scripts/Baze.dat"), "\x01\x02 garbage\r\n   \x03 x\r\n");
        ScriptedPrompter prompter;
        auto main = startProgram(folder.folder(), prompter, QString());
        bool said = false;
        for (const auto& m : prompter.messages)
            said = said || (m.text.contains(QStringLiteral("Baze.dat")) &&
                            m.text.contains(QStringLiteral("Baze.dat.bad-")));
        QVERIFY(said);
    }

    // Exit writes Setting.ini once, atomically; so does ApplyOptions.
    void settingsAreWrittenOnce() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        ScriptedPrompter prompter;
        auto main = startProgram(folder.folder(), prompter, QString());
        const QString ini = folder.path(QStringLiteral("Setting.ini"));
        int writes = 0;
        setAtomicWriteObserver([&](const QString& path) {
            if (QFileInfo(path) == QFileInfo(ini))
                ++writes;
        });
        auto* options = main->findChild<TOption*>();
        QVERIFY(options);
        options->applyOptions();
        QCOMPARE(writes, 1);
        writes = 0;
        main->resize(777, 555);
        main->close();
        QCOMPARE(writes, 1);
        const QByteArray saved = folder.readFile(QStringLiteral("Setting.ini"));
        QVERIFY(saved.contains("Width=777"));
        QVERIFY(saved.contains("YouName="));
    }

    // A recovery file whose text is what the file holds (killed after the save, before the
    // recovery file went) is not offered, and goes.
    void recoveryOffersOnlyDifferentText_data() {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("offered");
        QTest::newRow("same as the file") << QStringLiteral("<p>сохранено</p>\r\nвторая") << false;
        QTest::newRow("differs") << QStringLiteral("<p>сохранено</p>\r\nтретья") << true;
    }
    void recoveryOffersOnlyDifferentText() {
        QFETCH(QString, kept);
        QFETCH(bool, offered);
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        folder.writeFile(QStringLiteral("page.html"),
                         cp1251Bytes(QStringLiteral("<p>сохранено</p>\nвторая\n")));
        RecoveryStore dead(folder.path(QStringLiteral("Recovery")), 999999);
        QVERIFY(dead.write({folder.path(QStringLiteral("page.html")),
                            QStringLiteral("page.html"),
                            {},
                            QDateTime::currentDateTime(),
                            kept})
                    .isEmpty());
        ScriptedPrompter prompter;
        prompter.answer(QStringLiteral("RecoveryQuestion"), QMessageBox::No);
        auto main = startProgram(folder.folder(), prompter, QString());
        QTest::qWait(50);
        QApplication::processEvents();
        QCOMPARE(prompter.asked.contains(QStringLiteral("RecoveryQuestion")), offered);
        QCOMPARE(QDir(folder.path(QStringLiteral("Recovery"))).entryList({"*.rec"}).size(),
                 offered ? 1 : 0);
    }

    // A save in place killed half way: the next start offers the old bytes back; "Да" restores
    // them byte for byte.
    void tornFileIsOfferedAtStart_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }
    void tornFileIsOfferedAtStart() {
        QFETCH(int, answer);
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "AutoSave=0"});
        const QByteArray old(300000, 'o');
        folder.writeFile(QStringLiteral("page.html"), old);
        const QString page = folder.path(QStringLiteral("page.html"));
        ::link(QFile::encodeName(page).constData(),
               QFile::encodeName(folder.path(QStringLiteral("linked.html"))).constData());
        const pid_t child = ::fork();
        if (child == 0) {
            setSaveStepHook([](SaveStep s) {
                if (s == SaveStep::MidWrite)
                    ::raise(SIGKILL);
            });
            saveFileKeepingIdentity(page, QByteArray(200000, 'n'),
                                    folder.path(QStringLiteral("Recovery")));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status));
        const QByteArray torn = folder.readFile(QStringLiteral("page.html"));
        QVERIFY(torn != old);

        ScriptedPrompter prompter;
        QString question;
        prompter.onWindow(QStringLiteral("InterruptedSaveQuestion"), [&](QDialog& d) {
            question = static_cast<QMessageBox&>(d).text();
            return answer;
        });
        auto main = startProgram(folder.folder(), prompter, QString());
        QTRY_VERIFY(prompter.asked.contains(QStringLiteral("InterruptedSaveQuestion")));
        QVERIFY(question.contains(page));
        QVERIFY(folder.readFile(QStringLiteral("page.html")) ==
                (answer == QMessageBox::Yes ? old : torn));
        QVERIFY(interruptedSaves(folder.path(QStringLiteral("Recovery"))).isEmpty());
    }

private:
    static QByteArray cp1251Bytes(const QString& s);
};

#include "core/cp1251.h"
QByteArray TestProgramFileSafety::cp1251Bytes(const QString& s) {
    return cp1251::encode(s);
}

QTEST_MAIN(TestProgramFileSafety)
#include "test_program_file_safety.moc"
