/*
 * Connects preview, help, web links, About and the tips to their commands, and creates the About
 * and tips windows. The windows are created apart from the wiring, so handlers look them up by
 * name when they run and do nothing if the lookup fails. The tips window in turn calls back into
 * the options window to store its check box, and asks through a signal to be shown.
 */
#include "app/wire_info.h"

#include "app/centred_dialog.h"
#include "app/tmain.h"
#include "app/window_placement.h"
#include "app/wire_options.h"
#include "core/prompter.h"
#include "documents/documents_controller.h"
#include "editor/code_editor.h"
#include "editor/options/option_dialog.h"
#include "info/about_window.h"
#include "info/browser_preview.h"
#include "info/tips_window.h"
#include "info/web_links.h"
#include "platform/desktop.h"

#include <QFileInfo>

namespace {

// Shared by the Tips command and the window's own request, so both prepare the window in the same
// way before it appears.
void showTips(TMAIN& main) {
    auto* tips = qobject_cast<TSovety*>(main.windows().window(QStringLiteral("TSovety")));
    if (!tips)
        return;
    tips->prepareShowing();
    showCentred(main, *tips);
}

} // namespace

void wireInfo(TMAIN& main, DocumentsController& documents) {
    TMAIN* self = &main;
    CommandRegistry& c = main.commands();

    DocumentCommands* files = &documents.files();
    c.setHandler(CommandId::BrowserPreview, [self, files] {
        // A new preview is made for every run. Text, path and encoding are passed as callbacks, so
        // values changed by a save during the run are read afresh.
        BrowserPreview preview({
            .options = self->options(),
            .editorText = [self] { return self->editor()->editorText(); },
            .documentPath = [self] { return self->document().documentPath; },
            .save = [files] { return files->save(); },
            .encoding = [self] { return self->document().encoding; },
            .testPage = self->folder().file(QStringLiteral("Test.html")),
            .prompter = self->prompter(),
            .window = self,
        });
        preview.run();
    });

    // Enabled only when the page existed at start-up (decided by the shell's creation work).
    c.setHandler(CommandId::Help, [self] {
        // The path is made absolute because a file URL built from a relative one would not say
        // where the page lies.
        desktopOpener().open(QUrl::fromLocalFile(
            QFileInfo(self->folder().file(QStringLiteral("Help/index.html"))).absoluteFilePath()));
    });
    // The owner-window and show-state requests have no counterpart on a Linux desktop.
    c.setHandler(CommandId::ProgramPage, [] { desktopOpener().open(web_links::programPage()); });
    c.setHandler(CommandId::MakerSite, [] { desktopOpener().open(web_links::makerSite()); });
    c.setHandler(CommandId::WriteToAuthor, [] { desktopOpener().open(web_links::mailToAuthor()); });
    c.setHandler(CommandId::ReportError, [] { desktopOpener().open(web_links::errorReport()); });

    c.setHandler(CommandId::About, [self] {
        auto* about = qobject_cast<TAbout*>(self->windows().window(QStringLiteral("TAbout")));
        if (!about)
            return;
        // The user name is handed over at each opening, so a change in the options shows the next
        // time.
        about->prepareShowing(self->options().userName);
        showCentred(*self, *about);
    });
    c.setHandler(CommandId::Tips, [self] { showTips(*self); });
}

QWidget* createAboutWindow(TMAIN& main) {
    return new TAbout(&main);
}

// The tips window reads its check box state from the options but stores it through the options
// window, so both places agree on one setting.
QWidget* createTipsWindow(TMAIN& main) {
    TMAIN* self = &main;
    TSovety::Context context{
        .tipsFile = main.folder().file(QStringLiteral("Sovety.dat")),
        .showAtStart = [self] { return self->options().sovetyOnLoad; },
        .storeShowAtStart =
            [self](bool show) {
                // If there is no options window, the choice is dropped. Otherwise the new value
                // must be set before applyOptions, which would else apply the old one.
                if (TOption* options = optionsWindow(*self)) {
                    options->setShowTipsAtStart(show);
                    options->applyOptions();
                }
            },
        .openAtStart =
            main.ini().readInteger(QStringLiteral("MAIN"), QStringLiteral("SovetyOnLoad"), 1) == 1,
    };
    // openAtStart was read once from the ini file, where an absent key counts as 1 and any value
    // other than 1 as no; showAtStart asks the live options at each call.
    auto* tips = new TSovety(std::move(context), &main);
    // Connected after construction, so a request emitted inside the constructor would be lost; one
    // from a timer comes later, through the event loop.
    QObject::connect(tips, &TSovety::showRequested, &main, [self] { showTips(*self); });
    return tips;
}
