/*
 * Sets up typing help and folding for the main editor and their four saved switches. One table
 * links each switch's command, ini key and settings field, and it drives both the reading at start
 * and the handlers. A toggle gathers the current settings, changes one field, saves that key and
 * applies the whole set to the helper and the fold controller.
 */
#include "app/wire_typing.h"

#include "app/tmain.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "editor/main_editor.h"
#include "editor/typing/fold_controller.h"
#include "editor/typing/typing_helper.h"

#include <QAction>
#include <QCoreApplication>

namespace {

const QString kSection = QStringLiteral("TYPING");

// A row is enough to add a switch: the member pointer lets the same code read, check and store any
// of the fields.
struct Switch {
    CommandId id;
    const char* key;
    bool TypingSettings::*field;
};
constexpr Switch kSwitches[] = {
    {CommandId::TypingLists, "Lists", &TypingSettings::lists},
    {CommandId::TypingCloseTags, "CloseTags", &TypingSettings::closeTags},
    {CommandId::TypingFolding, "Folding", &TypingSettings::folding},
    {CommandId::TypingMatching, "Matching", &TypingSettings::matching},
};

TypingSettings readSettings(const IniFile& ini) {
    TypingSettings settings;
    for (const Switch& s : kSwitches) {
        // The field's default from TypingSettings is used as the fallback for a missing key.
        const int value =
            ini.readInteger(kSection, QLatin1String(s.key), settings.*s.field ? 1 : 0);
        // Just 1 means on; a stored 0, 2 or -1 switches the feature off.
        settings.*s.field = value == 1;
    }
    return settings;
}

// Folding concerns both objects, so settings are applied through here to keep them in agreement.
void apply(TypingHelper& helper, FoldController& folds, const TypingSettings& settings) {
    helper.setSettings(settings);
    folds.setEnabled(settings.folding);
}

} // namespace

TypingWiring wireTyping(TMAIN& main) {
    CodeEditor& editor = *main.editor();
    TMAIN* self = &main;
    auto* helper = new TypingHelper(
        editor, main.folder().file(QStringLiteral("Typing/web_names.txt")),
        [self](const QString& path, const QString& reason) {
            self->prompter().fileError(
                self, path,
                QCoreApplication::translate("TypingHelper", "подсказки при наборе недоступны (%1)")
                    .arg(reason));
        },
        &main);
    auto* folds = new FoldController(editor, &main);

    CommandRegistry& commands = main.commands();
    const TypingSettings settings = readSettings(main.ini());
    for (const Switch& s : kSwitches) {
        commands.action(s.id)->setChecked(settings.*s.field);
        commands.setHandler(s.id, [self, helper, folds, s] {
            TypingSettings now = helper->settings();
            // Folding is read from its controller, so toggling another switch keeps the fold state
            // in force. This must precede the next line: when Folding itself is unchecked,
            // now.folding is first true, then false, and 0 is saved. In the other order the new
            // choice would be lost.
            now.folding = folds->isEnabled();
            now.*s.field = self->commands().action(s.id)->isChecked();
            self->ini().writeInteger(kSection, QLatin1String(s.key), now.*s.field ? 1 : 0);
            apply(*helper, *folds, now);
        });
    }
    // Setting the check marks in the loop does not bring the stored values to the helper and the
    // folds; this call does.
    apply(*helper, *folds, settings);

    commands.setHandler(CommandId::FoldAll, [folds] { folds->foldAll(); });
    commands.setHandler(CommandId::UnfoldAll, [folds] { folds->unfoldAll(); });
    commands.setHandler(CommandId::FindNextAgain, [self] { self->mainEditor()->findAgain(true); });
    commands.setHandler(CommandId::FindPreviousAgain,
                        [self] { self->mainEditor()->findAgain(false); });
    commands.setHandler(CommandId::JumpToPartner, [helper] { helper->jumpToPartner(); });
    commands.setHandler(CommandId::ShowCompletionList, [helper] { helper->showList(); });
    return {*helper, *folds};
}
