/*
 * Creates the documents controller and routes the document, file and journal commands to its
 * parts. The controller reaches the main window through a context of references and callbacks, so
 * it need not know the main window's class. In the other direction it reports file names and forms
 * through signals that update the status bar. The handlers keep references to the controller's
 * parts, so the controller must live as long as the commands can run.
 */
#include "app/wire_documents.h"

#include "app/confirm_window.h"
#include "app/tmain.h"
#include "documents/documents_controller.h"

#include <QLabel>
#include <QMenu>

#include <algorithm>

// The two enums are declared separately, yet an answer from one is read as the other. Renumbering
// either stops the build here instead of turning a Yes into a No at run time.
static_assert(int(DocumentOperations::Cancel) == int(ConfirmWindow::Cancel) &&
                  int(DocumentOperations::Yes) == int(ConfirmWindow::Yes) &&
                  int(DocumentOperations::No) == int(ConfirmWindow::No),
              "the document commands read ConfirmWindow's answers");

DocumentsController& wireDocuments(TMAIN& main) {
    TMAIN* self = &main;
    DocumentContext context{
        .editor = *main.editor(),
        .state = main.document(),
        .ini = main.ini(),
        .options = main.options(),
        .prompter = main.prompter(),
        .folder = main.folder(),
        .window = self,
        .documentFileName = [self] { return self->statusPanel(0)->text(); },
        .runCommand = [self](CommandId id) { self->commands().run(id); },
        .action = [self](CommandId id) { return self->commands().action(id); },
        // The windows are created after the wiring: looked up when asked.
        .programWindow = [self](const QString& name) -> QDialog* {
            return self->windows().confirm(name);
        },
        .journalMenu = main.findChild<QMenu*>(QStringLiteral("JournalMenu")),
        .journalList = main.journalList(),
        .schemes = [self]() -> HighlightSchemes* { return &self->schemes(); },
    };
    auto* documents = new DocumentsController(std::move(context), self);
    QObject::connect(
        documents, &DocumentsController::documentFileNameShown, self,
        [self](const QString& name, int width) { self->setDocumentFileName(name, width); });
    QObject::connect(
        documents, &DocumentsController::fileFormShown, self, [self](const QString& name) {
            QLabel* panel = self->statusPanel(3);
            panel->setText(name);
            // The panel grows with its text but never gets narrower than 50: a text 60 wide gives
            // 72, one 20 wide gives 50.
            panel->setFixedWidth(std::max(50, panel->fontMetrics().horizontalAdvance(name) + 12));
        });
    // The operations take over the encoding already held in the document state, so both start out
    // equal.
    documents->operations().setEncoding(main.document().encoding);

    CommandRegistry& c = main.commands();
    // Capturing this reference in the lambdas below binds them to the controller's object, not to
    // the local name, so they stay valid after this function returns.
    NewDocumentCommands& created = documents->newDocuments();
    c.setHandler(CommandId::NewDocument,
                 [&created] { created.create(NewDocumentCommands::Kind::Blank); });
    c.setHandler(CommandId::NewHtmlTemplate,
                 [&created] { created.create(NewDocumentCommands::Kind::Html); });
    c.setHandler(CommandId::NewPhpTemplate,
                 [&created] { created.create(NewDocumentCommands::Kind::Php); });
    c.setHandler(CommandId::NewCssTemplate,
                 [&created] { created.create(NewDocumentCommands::Kind::Css); });

    DocumentCommands& files = documents->files();
    c.setHandler(CommandId::Open, [&files] { files.open(); });
    c.setHandler(CommandId::Save, [&files] { files.save(); });
    c.setHandler(CommandId::SaveAs, [&files] { files.saveAs(); });
    c.setHandler(CommandId::Print, [&files] { files.print(); });
    c.setHandler(CommandId::OpenInNewWindow, [&files] { files.openInNewWindow(); });

    JournalCommands& journal = documents->journal();
    // Entries count from 1 but command offsets from 0, so entry 1 belongs to kFirstEntry itself.
    // The number k is captured by value; a reference would dangle once the loop ends.
    for (int k = 1; k <= JournalCommands::kEntries; ++k)
        c.setHandler(commandAfter(JournalCommands::kFirstEntry, k - 1),
                     [&journal, k] { journal.openEntry(k); });
    c.setHandler(JournalCommands::kClear, [&journal] { journal.clear(); });
    c.setHandler(CommandId::JournalRebuild, [&journal] { journal.rebuild(); });
    return *documents;
}
