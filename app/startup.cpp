/*
 * Puts the program together in a fixed order: features come before FormCreate, because loading the
 * command-line file goes through them, and the window slots are handed over before show, so that
 * the first paint can start their creation.
 */
#include "app/startup.h"

#include "app/app_icon.h"
#include "app/button_keys.h"
#include "app/feature_wiring.h"
#include "app/features.h"
#include "app/tmain.h"
#include "app/window_table.h"

#include <QApplication>
#include <QFileInfo>

std::unique_ptr<TMAIN> startProgram(const ProgramFolder& folder, Prompter& prompter,
                                    const QString& commandLineFile, TMAIN::WindowTiming windows) {
    QApplication::setApplicationName(QStringLiteral("Tagwrighter"));
    // The desktop entry's name, so that task bars show its icon and name for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("tagwrighter"));
    QApplication::setWindowIcon(applicationIcon());
    auto main = std::make_unique<TMAIN>(folder, prompter);
    main->setFeatures(std::make_unique<Features>(wireFeatures(*main)));
    qApp->installEventFilter(new EnterPressesFocusedButton(main.get()));
    // A relative name is made absolute, since FormCreate stores the path in the settings, and a
    // later run may start from another folder.
    main->FormCreate(commandLineFile.isEmpty() ? QString()
                                               : QFileInfo(commandLineFile).absoluteFilePath());
    main->createWindows(programWindowSlots(*main, main->features()), windows);
    main->show();
    return main;
}
