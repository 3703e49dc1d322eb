#include "app/command_line.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "app/translations.h"
#include "core/program_folder.h"
#include "core/prompter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine line = parseCommandLine(argc, argv);
    if (line.action != CommandLine::Action::Run) {
        const QString text = line.action == CommandLine::Action::Help ? usageText() : versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    int qtArgc = int(line.qtArgs.size()) - 1;
    QApplication app(qtArgc, line.qtArgs.data());
    installQtTranslations(app);
    QtPrompter prompter;
    const QString file = fileFrom(line, QCoreApplication::arguments());
    std::unique_ptr<TMAIN> main = startProgram(ProgramFolder::ofExecutable(), prompter, file);
    return QApplication::exec();
}
