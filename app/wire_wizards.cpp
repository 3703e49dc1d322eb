/*
 * Connects three wizard commands to their dialogs and creates those dialogs with a common
 * background. The handlers find a dialog by its registered name when the command runs, so wiring
 * may come before creation. If the lookup fails, the command does nothing.
 */
#include "app/wire_wizards.h"

#include "app/centred_dialog.h"
#include "app/tmain.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "editor/highlighting/highlight_scheme.h"
#include "wizards/css_wizard.h"
#include "wizards/meta_tag_wizard.h"
#include "wizards/popup_window_wizard.h"

#include <QDialog>

namespace {

// The name and the template type must agree: a window of another class gives nullptr, as a missing
// one does.
template <typename Window> Window* wizard(TMAIN& main, const char* name) {
    return qobject_cast<Window*>(main.windows().window(QLatin1String(name)));
}

QWidget* withDialogBackground(QWidget* window) {
    twcolors::setFixedBackground(*window, twcolors::kDialogBackground);
    return window;
}

} // namespace

void wireWizards(TMAIN& main) {
    TMAIN* self = &main;
    CommandRegistry& commands = main.commands();
    commands.setHandler(CommandId::MetaTagWizard, [self] {
        // FormShow is called before the dialog appears, on each opening, because the same window
        // object is used again.
        if (auto* dialog = wizard<TForm5>(*self, "TForm5")) {
            dialog->FormShow();
            showCentred(*self, *dialog);
        }
    });
    commands.setHandler(CommandId::PopupWindowWizard, [self] {
        if (auto* dialog = wizard<TForm4>(*self, "TForm4"))
            showCentred(*self, *dialog);
    });
    commands.setHandler(CommandId::CssStyleWizard, [self] {
        if (auto* dialog = wizard<TCreateCSS>(*self, "TCreateCSS")) {
            dialog->FormShow();
            showCentred(*self, *dialog);
        }
    });
}

QWidget* createPopupWindowWizard(TMAIN& main) {
    return withDialogBackground(new TForm4({*main.editor(), main.document()}, &main));
}

// The user name is fetched through a callback, so a change made later in the options is seen.
QWidget* createMetaTagWizard(TMAIN& main) {
    TMAIN* self = &main;
    return withDialogBackground(new TForm5(
        {*main.editor(), main.document()}, [self] { return self->options().userName; }, &main));
}

// The dialog receives a pointer to the CSS scheme owned elsewhere, so the schemes must outlive it.
QWidget* createCssWizard(TMAIN& main) {
    return withDialogBackground(new TCreateCSS(main.folder(), main.prompter(),
                                               &main.schemes().scheme(SchemeId::Css), &main));
}
