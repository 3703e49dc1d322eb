/*
 * Parses the command line first, so that help and version requests are answered on standard output
 * before any Qt application object exists. Otherwise main builds the application, the prompter and
 * the main window, passes one file to startProgram and further ones to openFurtherFiles, and runs
 * the event loop until exit.
 */
#include "app/command_line.h"
#include "app/further_files.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "app/translations.h"
#include "core/program_folder.h"
#include "core/prompter.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// For start-up measurements: with TAGWRIGHTER_EXIT_AFTER_FIRST_PAINT set, the program writes
// "painted" once the main window's first paint is done and ends.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The filter runs before the window has handled the paint, so the zero timer puts the
            // output off to a later turn of the event loop.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    CommandLine line = parseCommandLine(argc, argv);
    if (line.action != CommandLine::Action::Run) {
        const QString text = line.action == CommandLine::Action::Help ? usageText() : versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    // QApplication keeps references to qtArgc and the array, so both must outlive app. The last
    // entry of qtArgs is not counted: four entries give three.
    int qtArgc = int(line.qtArgs.size()) - 1;
    QApplication app(qtArgc, line.qtArgs.data());
    installQtTranslations(app);
    QtPrompter prompter;
    const QString file = fileFrom(line, QCoreApplication::arguments());
    // The main window is on the screen first; the other windows follow its first paint.
    std::unique_ptr<TMAIN> main = startProgram(ProgramFolder::ofExecutable(), prompter, file,
                                               TMAIN::WindowTiming::AfterFirstPaint);
    openFurtherFiles(furtherFiles(line, QCoreApplication::arguments()), main.get(), prompter);
    FirstPaintProbe probe;
    if (qEnvironmentVariableIsSet("TAGWRIGHTER_EXIT_AFTER_FIRST_PAINT"))
        main->installEventFilter(&probe);
    return QApplication::exec();
}
