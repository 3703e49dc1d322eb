// Files dropped onto the main window open as Open does; dropped text goes into the editor.
#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <QUrl>
#include <sys/stat.h>

namespace {

// Drag enter, move and drop at a point of the target, as a file manager delivers them; returns
// whether the drop was accepted.
bool drop(QWidget* target, QMimeData* mime, QPoint at = QPoint(30, 10)) {
    // QApplication offers the drag enter to the target and then to its parents until one accepts,
    // and sends the move and the drop to that one. The enter must therefore come first, and a drop
    // on a panel can be handled by the window around it. The caller keeps ownership of the mime
    // data.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // A drop event starts out ignored, so true means that a handler accepted it.
    return dropped.isAccepted();
}

// The caller owns the returned object; the tests put it into a unique_ptr at once.
QMimeData* files(const QStringList& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime->setUrls(urls);
    // File managers also offer the paths as text; the file wins.
    mime->setText(paths.join('\n'));
    return mime;
}

} // namespace

// Each case runs a program of its own in a fresh folder, with the answers it expects scripted
// beforehand.
class FileDropTest : public QObject {
    Q_OBJECT

private slots:
    void droppedFileOpens_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer"); // save-before-open: 1 "Да", 2 "Нет", 0 "Отмена"
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("target"); // where it is dropped
        // An answer of -1 means that none is scripted, since an unmodified document must not lead
        // to a question.
        QTest::newRow("unmodified, on the editor") << false << -1 << true << "AdvMemo1";
        QTest::newRow("unmodified, on the side panel") << false << -1 << true << "Panel1";
        QTest::newRow("modified, Нет") << true << 2 << true << "AdvMemo1";
        QTest::newRow("modified, Отмена") << true << 0 << false << "AdvMemo1";
    }

    void droppedFileOpens() {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(QString, target);
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "CopyFile=0"});
        folder.writeFile("page.css", cp1251::encode(QStringLiteral("Body {color: #000000;}\r\n")));
        ScriptedPrompter prompter;
        if (answer >= 0)
            prompter.answer("TOpen1", answer);
        auto w = startProgram(folder.folder(), prompter, QString());
        w->editor()->setEditorText(QStringLiteral("мой текст"));
        // Set after the text, so that the row's value holds whatever setting the text did to the
        // flag.
        w->document().documentModified.set(modified);

        // The editor is a scroll area, so a real drop lands on its viewport; the other target is
        // found by its object name.
        QWidget* where = target == QLatin1String("AdvMemo1") ? w->editor()->viewport()
                                                             : w->findChild<QWidget*>(target);
        QVERIFY(where);
        // Two paths are dropped, but only page.css was written to the folder. The checks below
        // expect the first one to be opened and the second to be left alone.
        std::unique_ptr<QMimeData> mime(files({folder.path("page.css"), folder.path("x.html")}));
        QVERIFY(drop(where, mime.get()));
        // Nothing is asked or opened while the drop is still being delivered.
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(w->editor()->editorText(), QStringLiteral("мой текст\r\n"));
        // Runs the work that the drop left for the event loop; the question and the opening happen
        // here.
        QCoreApplication::processEvents();

        // Holds in both directions: a modified document must raise the question and an unmodified
        // one must not.
        QCOMPARE(prompter.asked.contains(QStringLiteral("TOpen1")), modified);
        if (opens) {
            QCOMPARE(w->editor()->editorText(), QStringLiteral("Body {color: #000000;}\r\n"));
            QCOMPARE(w->document().documentPath, folder.path("page.css"));
            QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("page.css"));
            QCOMPARE(w->document().openFileType, 5); // the CSS file type, as Open would pick it
        } else {
            // After a refusal both the text and the empty path must be as before.
            QCOMPARE(w->editor()->editorText(), QStringLiteral("мой текст\r\n"));
            QVERIFY(w->document().documentPath.isEmpty());
        }
        w->document().documentModified.set(false);
    }

    // A dropped file that cannot be read is reported by name and changes nothing.
    void unreadableDroppedFileIsReported() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "CopyFile=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        w->editor()->setEditorText(QStringLiteral("мой текст"));
        w->document().documentModified.set(false);
        const QString fifo = folder.path(QStringLiteral("pipe.html"));
        // A named pipe exists under its name but is no regular file, and opening it for reading
        // would normally wait for a writer. The program therefore has to turn it down without
        // trying to read it, or the test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        std::unique_ptr<QMimeData> mime(files({fifo}));
        QVERIFY(drop(w->editor()->viewport(), mime.get()));
        QCoreApplication::processEvents();
        // The count is checked first because a failing check ends the test, so the next line never
        // indexes an empty list.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("pipe.html")));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("мой текст\r\n"));
        QVERIFY(w->document().documentPath.isEmpty());
    }

    void droppedTextIsInserted() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // The drop point below only means a place in the text once the window has a size and is on
        // the screen.
        w->resize(600, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->setEditorText(QStringLiteral("abc"));
        // Carries text without file addresses, unlike files(), so the drop has to take the way
        // into the editor.
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QStringLiteral("<b>"));
        QVERIFY(drop(w->editor()->viewport(), mime.get(), QPoint(40, 8)));
        // Only asks that the text is contained, since where it lands in or after "abc" depends on
        // the width of the font.
        QVERIFY2(w->editor()->editorText().contains(QStringLiteral("<b>")),
                 qPrintable(w->editor()->editorText()));
        // Neither a question nor a document path: dropped text must not be handled as opening a
        // file.
        QVERIFY(prompter.asked.isEmpty());
        QVERIFY(w->document().documentPath.isEmpty());
        w->document().documentModified.set(false);
    }
};

QTEST_MAIN(FileDropTest)
#include "test_file_drop.moc"
