#pragma once
// The running program in a throw-away folder, with the desktop opener recording, for the
// preview, tips, help, links and About tests.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "core/ini_file.h"
#include "editor/code_editor.h"
#include "editor/options/option_dialog.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <memory>

struct InfoProgram {
    ProgramFolderFixture folder;
    ScriptedPrompter prompter;
    RecordingOpener opener;
    std::unique_ptr<TMAIN> main;

    // Quiet by default: no splash, no auto-save tick, no archive copies, no tips at start.
    explicit InfoProgram(const QStringList& mainKeys = {}, bool startNow = true) {
        QStringList lines{"[MAIN]"};
        for (const QString quiet : {"LogoOnLoad=0", "AutoSave=0", "CopyFile=0", "SovetyOnLoad=0"}) {
            const QString key = quiet.section('=', 0, 0) + '=';
            if (!std::any_of(mainKeys.begin(), mainKeys.end(),
                             [&](const QString& k) { return k.startsWith(key); }))
                lines.append(quiet);
        }
        folder.writeSettings(lines + mainKeys);
        QDir(folder.path(QString())).mkdir(QStringLiteral("docs"));
        if (startNow)
            start();
    }

    void start() { main = startProgram(folder.folder(), prompter, QString()); }
    void restart() {
        main.reset();
        start();
    }

    void run(CommandId id) { main->commands().run(id); }
    QAction& action(CommandId id) { return *main->commands().action(id); }
    CodeEditor& editor() { return *main->editor(); }
    IniFile ini() const { return IniFile(folder.path(QStringLiteral("Setting.ini"))); }
    TOption& options() { return *main->findChild<TOption*>(QStringLiteral("TOption")); }
    template <typename T> T* optionControl(const char* name) {
        return options().findChild<T*>(QLatin1String(name));
    }

    QString doc(const QString& name) const { return folder.path(QStringLiteral("docs/") + name); }
    QString writeDoc(const QString& name, const QByteArray& bytes) const {
        folder.writeFile(QStringLiteral("docs/") + name, bytes);
        return doc(name);
    }
    // Opens a file through Open (Action4).
    void open(const QString& path) {
        prompter.answerFile({true, path, 1});
        run(CommandId::Open);
    }
    // An ordinary edit, as typing makes it.
    void type(const QString& text) { editor().setSelectedText(text); }
};
