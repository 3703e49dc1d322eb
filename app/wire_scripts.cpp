/*
 * Connects the script collection, its three dialogs and the notebook's editing commands to the
 * main window. wireScripts comes first, because the add and view windows take the collection it
 * returns. The collection in turn finds its windows by name through callbacks when it needs them,
 * which breaks that circle. Code from the view window goes back through insertCode, and a new
 * script through addScript.
 */
#include "app/wire_scripts.h"

#include "app/centred_dialog.h"
#include "app/tmain.h"
#include "app/window_placement.h"
#include "app/wire_markup.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "editor/highlighting/highlight_scheme.h"
#include "scripts/add_script_dialog.h"
#include "scripts/delete_script_dialog.h"
#include "scripts/script_collection.h"
#include "scripts/view_script_dialog.h"

#include <QAction>
#include <QPointer>
#include <QTextEdit>

#include <array>

namespace {

// Gives nullptr when no window is registered under the name or when it is of another type, since
// qobject_cast passes null through and rejects a mismatch. T must be a QObject class with
// Q_OBJECT.
template <typename T> T* window(TMAIN& main, const char* name) {
    return qobject_cast<T*>(main.windows().window(QLatin1String(name)));
}

// Returns the widget it was given, so a window can be created, coloured and returned in one
// expression.
QWidget* withDialogLook(QWidget* w) {
    twcolors::setFixedBackground(*w, twcolors::kDialogBackground);
    return w;
}

// The delete and move commands by the collection's names for them. QPointers: the list may
// report losing the focus while the main window's children, the commands among them, go.
std::function<void(ScriptCollection::Command, bool)> enabler(TMAIN& main) {
    // The order must match the values of ScriptCollection::Command, which index this array: 0 is
    // delete, 1 is up, 2 is down. A reordered enumerator would enable the wrong command, and a
    // value of 3 or more makes at() throw std::out_of_range.
    const std::array<QPointer<QAction>, 3> actions = {
        main.commands().action(CommandId::DeleteScript),
        main.commands().action(CommandId::ScriptUp), main.commands().action(CommandId::ScriptDown)};
    return [actions](ScriptCollection::Command command, bool on) {
        if (QAction* a = actions.at(std::size_t(command)))
            a->setEnabled(on);
    };
}

// The lambdas hold the bare notebook pointer, so the widget must exist before this runs and must
// live as long as the handlers can be called.
void wireNotebook(TMAIN& main) {
    QTextEdit* notebook = main.notebook();
    CommandRegistry& commands = main.commands();
    commands.setHandler(CommandId::NotebookUndo, [notebook] { notebook->undo(); });
    commands.setHandler(CommandId::NotebookCut, [notebook] { notebook->cut(); });
    commands.setHandler(CommandId::NotebookCopy, [notebook] { notebook->copy(); });
    commands.setHandler(CommandId::NotebookPaste, [notebook] { notebook->paste(); });
    commands.setHandler(CommandId::NotebookSelectAll, [notebook] { notebook->selectAll(); });
}

} // namespace

ScriptCollection& wireScripts(TMAIN& main) {
    TMAIN* self = &main;
    // The callbacks capture the main window by pointer and look the dialogs up at each call, so
    // this can run before those dialogs exist.
    auto* scripts = new ScriptCollection(
        {.tree = *main.scriptTree(),
         .folder = main.folder().file(QStringLiteral("Scripts")),
         .prompter = main.prompter(),
         .window = &main,
         .inserter = mainInserter(main),
         .enable = enabler(main),
         .exec = [self](QDialog& dialog) { return execCentred(*self, dialog); },
         .addWindow = [self] { return window<TForm2>(*self, "TForm2"); },
         .viewWindow = [self] { return window<TForm3>(*self, "TForm3"); },
         .deleteWindow = [self] { return window<TDeleteScript>(*self, "TDeleteScript"); }},
        &main);
    CommandRegistry& commands = main.commands();
    commands.setHandler(CommandId::AddScript, [scripts] { scripts->Action36Execute(); });
    commands.setHandler(CommandId::DeleteScript, [scripts] { scripts->Action37Execute(); });
    commands.setHandler(CommandId::ScriptUp, [scripts] { scripts->Action38Execute(); });
    commands.setHandler(CommandId::ScriptDown, [scripts] { scripts->Action39Execute(); });
    commands.setHandler(CommandId::SortScripts, [scripts] { scripts->Action99Execute(); });
    wireNotebook(main);
    return *scripts;
}

// The window's callback keeps a reference to the collection, which must outlive it. addScript's
// result is handed back to the dialog.
QWidget* createAddScriptWindow(TMAIN& main, ScriptCollection& scripts) {
    return withDialogLook(new TForm2(
        &main.schemes().scheme(SchemeId::Js),
        [&scripts](const QString& name, const QByteArray& code) {
            return scripts.addScript(name, code);
        },
        &main));
}

QWidget* createViewScriptWindow(TMAIN& main, ScriptCollection& scripts) {
    return withDialogLook(new TForm3(
        &main.schemes().scheme(SchemeId::Js),
        [&scripts](const QString& text) { scripts.insertCode(text); }, &main));
}

QWidget* createDeleteScriptWindow(TMAIN& main) {
    return withDialogLook(new TDeleteScript(&main));
}
