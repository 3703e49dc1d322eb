/*
 * Builds the live preview pane and ties it to its command. A handler for a missing browser is set
 * first, then the pane is made with access to the editor, the document's path and encoding, and a
 * link opener. The command's check mark and the pane's visibility are kept in step in both
 * directions, and the earlier state is restored from the event loop.
 */
#include "app/wire_preview.h"

#include "app/tmain.h"
#include "core/prompter.h"
#include "platform/desktop.h"
#include "preview/live_preview.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

void wireLivePreview(TMAIN& main) {
    TMAIN* self = &main;
    setNoBrowserHandler([self](const QUrl& url) {
        self->prompter().message(
            self, Prompter::Icon::Warning, QCoreApplication::translate("LivePreview", "Просмотр"),
            QCoreApplication::translate("LivePreview",
                                        "Веб-браузер не найден: рабочий стол не называет "
                                        "браузер для веб-адресов, и %1 открыть нечем.")
                .arg(url.toDisplayString()));
    });

    // Path and encoding are passed as callbacks, so the pane gets the values of the moment it
    // asks, not those at wiring time.
    auto* preview =
        new LivePreview({
                            .editor = *main.editor(),
                            .documentPath = [self] { return self->document().documentPath; },
                            .encoding = [self] { return self->document().encoding; },
                            .programFolder = main.folder().dir(),
                            .ini = main.ini(),
                            .prompter = main.prompter(),
                            .window = self,
                            .openLink = [](const QUrl& url) { desktopOpener().open(url); },
                        },
                        &main);
    preview->setObjectName(QStringLiteral("LivePreview"));
    CommandRegistry& c = main.commands();
    // A QPointer turns null once the action is destroyed, so both lambdas below test it before
    // use.
    QPointer<QAction> action = c.action(CommandId::LivePreview);
    c.setHandler(CommandId::LivePreview, [preview, action] {
        const bool shown = preview->setShown(action && action->isChecked());
        // setShown's result goes back to the check mark, which therefore follows what the pane
        // did, not what was requested.
        if (action)
            action->setChecked(shown);
    });
    QObject::connect(preview, &LivePreview::shownChanged, &main, [action](bool shown) {
        if (action)
            action->setChecked(shown);
    });
    // After the window is up, so that a pane left open costs the start-up nothing.
    QTimer::singleShot(0, preview, [preview] { preview->restore(); });
}
