#include "app/wire_recovery.h"

#include "app/tmain.h"
#include "documents/documents_controller.h"
#include "documents/recovery_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

RecoveryController& wireRecovery(TMAIN& main, DocumentsController& documents) {
    auto* recovery =
        new RecoveryController(documents.operations(), documents.files(),
                               RecoveryStore(main.folder().file(QStringLiteral("Recovery")),
                                             QCoreApplication::applicationPid()),
                               &main);
    QObject::connect(main.autoSaveTimer(), &QTimer::timeout, recovery,
                     &RecoveryController::autoSaveTick);
    // After any command (save, open, new, a journal entry...): a document no longer modified
    // needs no recovery file. Queued, so that it runs once the command is done.
    for (QAction* action : main.findChildren<QAction*>())
        QObject::connect(action, &QAction::triggered, recovery, &RecoveryController::settle,
                         Qt::QueuedConnection);
    // Once start-up is over and the window shows.
    QTimer::singleShot(0, recovery, &RecoveryController::offerRestore);
    return *recovery;
}
