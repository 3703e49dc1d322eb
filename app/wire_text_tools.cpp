/*
 * Connects the keyboard layout, text, statistics and date/time commands, and creates the windows
 * behind them. Text tools work on the main editor, with an archive snapshot and a progress window
 * supplied as callbacks. The date/time check box is stored through a shared holder: wireTextTools
 * makes it, createDateTimeWindow reads it, and setDateTimeOptionStore fills it. Dialogs are found
 * by name when a command runs, so the wiring can come before their creation.
 */
#include "app/wire_text_tools.h"

#include "app/centred_dialog.h"
#include "app/features.h"
#include "app/progress_window.h"
#include "app/tmain.h"
#include "app/window_placement.h"
#include "app/wire_markup.h"
#include "core/prompter.h"
#include "documents/documents_controller.h"
#include "editor/code_editor.h"
#include "editor/keyword_editor/teg_edit.h"
#include "editor/statistics_window.h"
#include "editor/text_tools.h"
#include "markup/date_time/date_time_dialog.h"
#include "markup/date_time/date_time_text.h"
#include "markup/markup_inserter.h"
#include "platform/keyboard_layout.h"

#include <QLabel>
#include <QObject>

namespace {

// ArchiveSnapshot with "Безымянный.html", whatever "CopyFile" says; false when the copy could not
// be written (reported each time: the tool stops without it).
bool archiveSnapshot(DocumentsController& documents) {
    return documents.takeArchiveSnapshot(DocumentOperations::untitledHtml());
}

// Builds the tools from callbacks instead of direct links to the windows. The documents controller
// is captured by reference and must outlive the tools and the copies of them made for the
// handlers.
TextTools textToolsFor(TMAIN& main, DocumentsController& documents) {
    TMAIN* self = &main;
    TextTools::Progress progress{
        [self](int maximum) {
            // The progress window is looked up at each call and not kept, so it need not exist
            // while the wiring runs.
            ProgressWindow* window = self->windows().progress();
            window->showProgress();
            window->setMaximum(maximum);
        },
        [self](int position) { self->windows().progress()->setPosition(position); },
        [self] { self->windows().progress()->closeProgress(); },
    };
    return TextTools(
        *main.editor(), [&documents] { return archiveSnapshot(documents); }, std::move(progress));
}

} // namespace

DateTimeOptionStore& wireTextTools(TMAIN& main, DocumentsController& documents) {
    CommandRegistry& commands = main.commands();
    // A layout that cannot be activated changes nothing and shows nothing.
    commands.setHandler(CommandId::RussianLayout,
                        [] { keyboard_layout::activate(QStringLiteral("00000419")); });
    commands.setHandler(CommandId::EnglishLayout,
                        [] { keyboard_layout::activate(QStringLiteral("00000409")); });

    // Each of the four handlers below gets its own copy of this object, so nothing refers to the
    // local variable after the function returns.
    const TextTools tools = textToolsFor(main, documents);
    commands.setHandler(CommandId::UpperCase, [tools] { tools.upperCase(); });
    commands.setHandler(CommandId::LowerCase, [tools] { tools.lowerCase(); });
    commands.setHandler(CommandId::TrimLines, [tools] { tools.trimLines(); });
    commands.setHandler(CommandId::RemoveDoubleSpaces, [tools] { tools.removeDoubleSpaces(); });

    // The windows are created after the wiring; found when used.
    TMAIN* self = &main;
    commands.setHandler(CommandId::Statistics,
                        [self] { showCentred(*self, QStringLiteral("TStatystic")); });
    // Taken once and copied into the handler, so date insertion goes through the same scheme
    // switch as the other markup commands.
    const MarkupInserter inserter = mainInserter(main);
    commands.setHandler(CommandId::InsertDateTime, [self, inserter] {
        date_time::runCommand(self->ini(), inserter,
                              [self] { showCentred(*self, QStringLiteral("TData")); }, {});
    });
    // Returned by reference because the date/time window and the options dialog must be given this
    // same object; with a second one, a function set by the options dialog would not reach the
    // window.
    return *new DateTimeOptionStore(&main);
}

// The status text is passed as a callback, so the window reads panel 1 when it asks and not the
// text present at creation.
QWidget* createStatisticsWindow(TMAIN& main) {
    TMAIN* self = &main;
    auto* window = new TStatystic(
        *main.editor(), [self] { return self->statusPanel(1)->text(); }, &main);
    return window;
}

QWidget* createDateTimeWindow(TMAIN& main, DateTimeOptionStore& store) {
    auto* dialog = new TData(main.ini(), mainInserter(main), &main);
    TMAIN* self = &main;
    DateTimeOptionStore* holder = &store;
    // The holder is examined when the dialog stores its setting, not here, so a function set later
    // still takes effect. The holder must outlive the dialog.
    dialog->setStoreAskSetting([self, holder](bool ask) {
        if (holder->store) {
            holder->store(ask);
            return;
        }
        // Without a function in the holder, both places are updated: the live options, so the
        // running program sees the change, and the ini file. With ask true, askDateTime becomes
        // true and 1 is written.
        self->options().askDateTime = ask;
        self->ini().writeInteger(QStringLiteral("MAIN"), QStringLiteral("Date&Time"), ask ? 1 : 0);
    });
    return dialog;
}

QWidget* createKeywordEditor(TMAIN& main) {
    return new TTEGEdit(main.folder().file(QStringLiteral("Setting")), main.prompter(), &main);
}

void showKeywordEditor(TMAIN& main) {
    showCentred(main, QStringLiteral("TTEGEdit"));
}

// Replaces an earlier function. Passing an empty one brings back the direct write in
// createDateTimeWindow.
void setDateTimeOptionStore(DateTimeOptionStore& holder, std::function<void(bool ask)> store) {
    holder.store = std::move(store);
}
