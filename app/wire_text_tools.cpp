#include "app/wire_text_tools.h"

#include "app/centred_dialog.h"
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

const QString kStoreHolder = QStringLiteral("DateTimeOptionStore");

// Keeps the date/time dialog's store for the main window's lifetime.
class StoreHolder : public QObject {
public:
    explicit StoreHolder(QObject* parent) : QObject(parent) { setObjectName(kStoreHolder); }
    std::function<void(bool)> store;
};

StoreHolder* storeHolder(TMAIN& main) {
    auto* holder = main.findChild<StoreHolder*>(kStoreHolder, Qt::FindDirectChildrenOnly);
    return holder ? holder : new StoreHolder(&main);
}

// ArchiveSnapshot with "Безымянный.html", whatever "CopyFile" says; false when the copy could not
// be written (reported each time: the tool stops without it).
bool archiveSnapshot(TMAIN& main) {
    auto* documents = main.findChild<DocumentsController*>(QStringLiteral("Documents"),
                                                           Qt::FindDirectChildrenOnly);
    if (!documents)
        return true; // no document commands wired: there is no archive to copy to
    return documents->takeArchiveSnapshot(DocumentOperations::untitledHtml());
}

TextTools textToolsFor(TMAIN& main) {
    TMAIN* self = &main;
    TextTools::Progress progress{
        [self](int maximum) {
            ProgressWindow* window = self->windows().progress();
            window->showProgress();
            window->setMaximum(maximum);
        },
        [self](int position) { self->windows().progress()->setPosition(position); },
        [self] { self->windows().progress()->closeProgress(); },
    };
    return TextTools(
        *main.editor(), [self] { return archiveSnapshot(*self); }, std::move(progress));
}

} // namespace

void wireTextTools(TMAIN& main) {
    CommandRegistry& commands = main.commands();
    // A layout that cannot be activated changes nothing and shows nothing.
    commands.setHandler(CommandId::RussianLayout,
                        [] { keyboard_layout::activate(QStringLiteral("00000419")); });
    commands.setHandler(CommandId::EnglishLayout,
                        [] { keyboard_layout::activate(QStringLiteral("00000409")); });

    const TextTools tools = textToolsFor(main);
    commands.setHandler(CommandId::UpperCase, [tools] { tools.upperCase(); });
    commands.setHandler(CommandId::LowerCase, [tools] { tools.lowerCase(); });
    commands.setHandler(CommandId::TrimLines, [tools] { tools.trimLines(); });
    commands.setHandler(CommandId::RemoveDoubleSpaces, [tools] { tools.removeDoubleSpaces(); });

    // The windows are created after the wiring; found when used.
    TMAIN* self = &main;
    commands.setHandler(CommandId::Statistics,
                        [self] { showCentred(*self, QStringLiteral("TStatystic")); });
    const MarkupInserter inserter = mainInserter(main);
    commands.setHandler(CommandId::InsertDateTime, [self, inserter] {
        date_time::runCommand(self->ini(), inserter,
                              [self] { showCentred(*self, QStringLiteral("TData")); }, {});
    });
}

QWidget* createStatisticsWindow(TMAIN& main) {
    TMAIN* self = &main;
    auto* window = new TStatystic(
        *main.editor(), [self] { return self->statusPanel(1)->text(); }, &main);
    return window;
}

QWidget* createDateTimeWindow(TMAIN& main) {
    auto* dialog = new TData(main.ini(), mainInserter(main), &main);
    TMAIN* self = &main;
    dialog->setStoreAskSetting([self](bool ask) {
        if (StoreHolder* holder = storeHolder(*self); holder->store) {
            holder->store(ask);
            return;
        }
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

void setDateTimeOptionStore(TMAIN& main, std::function<void(bool ask)> store) {
    storeHolder(main)->store = std::move(store);
}
