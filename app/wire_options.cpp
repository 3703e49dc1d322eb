#include "app/wire_options.h"

#include "app/centred_dialog.h"
#include "app/hint_controller.h"
#include "app/tmain.h"
#include "app/window_placement.h"
#include "app/wire_text_tools.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "editor/main_editor.h"
#include "editor/options/option_dialog.h"

#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The XP-like menu bar: light, with a framed blue hover; otherwise the style's own look. A
// style sheet cuts the bar off from the window's palette, so it names its text colour too.
QString xpMenuBar() {
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; }"
               "QMenuBar::item { padding: 2px 6px; background: transparent; color: %2; }"
               "QMenuBar::item:selected { background: #C1D2EE; border: 1px solid #316AC5; }"
               "QMenuBar::item:pressed { background: #E0E8F6; border: 1px solid #8DA4C8; }")
        .arg(twcolors::kPanelBackground.name(), twcolors::kText.name());
}

void applyMenuBarLook(TMAIN& main, bool xp) {
    if (auto* bar = main.findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1")))
        bar->setStyleSheet(xp ? xpMenuBar() : QString());
}

void applyToolBarLook(TMAIN& main, bool flat) {
    for (const char* name : {"ToolBar1", "ToolBar2"})
        if (auto* bar = main.findChild<QToolBar*>(QLatin1String(name)))
            for (QToolButton* button : bar->findChildren<QToolButton*>())
                button->setAutoRaise(flat);
}

void applyTimerAndEditor(TMAIN& main, bool autoSave, bool lineNumbers, bool underline) {
    if (autoSave)
        main.autoSaveTimer()->start();
    else
        main.autoSaveTimer()->stop();
    main.document().lineNumbersShown = lineNumbers;
    main.mainEditor()->updateLineNumberGutter();
    main.editor()->setUnderlineLinks(underline);
}

// ApplyOptions' effect on the running program (the tool bars change only at start).
void applyToProgram(TMAIN& main, const Options& o) {
    main.hints()->setBalloons(o.coolHint);
    applyTimerAndEditor(main, o.autoSave, o.numberLines != 0, o.underlineLinks);
    main.hints()->setHintsShown(o.hint);
    applyMenuBarLook(main, o.winXP);
}

} // namespace

void wireOptions(TMAIN& main) {
    TMAIN* self = &main;
    main.commands().setHandler(CommandId::Options, [self] {
        TOption* dialog = optionsWindow(*self);
        if (!dialog)
            return;
        dialog->prepareShowing();
        showCentred(*self, *dialog);
    });
}

QWidget* createOptionsWindow(TMAIN& main, DateTimeOptionStore& store) {
    TMAIN* self = &main;
    OptionContext context{
        .ini = main.ini(),
        .options = main.options(),
        .schemes = main.schemes(),
        .saveDialogPath = [self] { return self->document().saveDialogPath; },
        .applyToProgram = [self](const Options& o) { applyToProgram(*self, o); },
        .editTags = [self] { showKeywordEditor(*self); },
    };
    auto* dialog = new TOption(std::move(context), &main);
    // What the stored options do to the main window as the dialog is created.
    const Options& o = main.options();
    applyTimerAndEditor(main, o.autoSave, o.numberLines != 0, o.underlineLinks);
    applyMenuBarLook(main, o.winXP);
    applyToolBarLook(main, o.winXP);
    main.document().documentModified.set(false);

    // The date/time dialog's check box lives here.
    setDateTimeOptionStore(store, [self](bool ask) {
        if (TOption* options = optionsWindow(*self)) {
            options->setAskDateTime(ask);
            options->applyOptions();
        }
    });
    return dialog;
}

TOption* optionsWindow(TMAIN& main) {
    return qobject_cast<TOption*>(main.windows().window(QStringLiteral("TOption")));
}
