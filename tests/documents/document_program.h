#pragma once
// The running program in a throw-away folder, for the document commands' tests.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "core/document_state.h"
#include "documents/documents_controller.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <memory>

struct DocumentProgram {
    ProgramFolderFixture folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TMAIN> main;

    // Auto-save off so that no tick runs Save in the middle of a test; archive copies only
    // where a test asks for them.
    explicit DocumentProgram(const QStringList& mainKeys = {"CopyFile=0"},
                             const QByteArray& history = {}) {
        folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0", "AutoSave=0"} + mainKeys);
        if (!history.isEmpty())
            folder.writeFile(QStringLiteral("History.dat"), history);
        QDir(folder.path(QString())).mkdir(QStringLiteral("docs"));
        main = startProgram(folder.folder(), prompter, QString());
    }

    void run(CommandId id) { main->commands().run(id); }
    CodeEditor& editor() { return *main->editor(); }
    DocumentState& state() { return main->document(); }
    QLabel& panel0() { return *main->statusPanel(0); }
    QAction& action(CommandId id) { return *main->commands().action(id); }
    DocumentsController& documents() {
        return *main->findChild<DocumentsController*>(QStringLiteral("Documents"));
    }

    // A path in the documents folder, and a file there with these bytes.
    QString doc(const QString& name) const { return folder.path(QStringLiteral("docs/") + name); }
    QString writeDoc(const QString& name, const QByteArray& bytes) const {
        folder.writeFile(QStringLiteral("docs/") + name, bytes);
        return doc(name);
    }
    QByteArray readDoc(const QString& name) const {
        return folder.readFile(QStringLiteral("docs/") + name);
    }
    QByteArray journalFile() const { return folder.readFile(QStringLiteral("History.dat")); }

    // The next file chooser returns this path (with this file type), or is cancelled.
    void choose(const QString& path, int fileType = 1) {
        prompter.answerFile({true, path, fileType});
    }
    void cancelChooser() { prompter.answerFile({}); }

    // Opens a file through Open (Action4) with the document unmodified.
    void open(const QString& path, int fileType = 1) {
        choose(path, fileType);
        run(CommandId::Open);
    }
    // An ordinary edit, as typing makes it: the document becomes modified.
    void edit(const QString& text = QStringLiteral("edit")) {
        editor().setSelectedText(text);
        QVERIFY(state().documentModified);
    }
    QStringList lines() {
        QStringList result;
        for (int i = 0; i < editor().lineCount(); ++i)
            result.append(editor().line(i));
        return result;
    }
};

inline QByteArray win1251(const QString& text) {
    return cp1251::encode(text);
}
