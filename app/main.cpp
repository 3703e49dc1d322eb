#include "app/startup.h"
#include "app/tmain.h"
#include "app/translations.h"
#include "core/program_folder.h"
#include "core/prompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installQtTranslations(app);
    QtPrompter prompter;
    const QStringList args = QCoreApplication::arguments();
    const QString file = args.size() > 1 ? args.at(1) : QString();
    std::unique_ptr<TMAIN> main = startProgram(ProgramFolder::ofExecutable(), prompter, file);
    return QApplication::exec();
}
