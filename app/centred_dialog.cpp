/*
 * Runs dialogs modally over the main window. Both showCentred overloads end in execCentred, which
 * places the dialog before the prompter runs it, and they drop its result.
 */
#include "app/centred_dialog.h"

#include "app/tmain.h"
#include "app/window_placement.h"
#include "core/prompter.h"

#include <QDialog>

int execCentred(TMAIN& main, QDialog& dialog) {
    centreOnMainWindow(dialog, main);
    return main.prompter().exec(dialog);
}

void showCentred(TMAIN& main, QDialog& dialog) {
    execCentred(main, dialog);
    dialog.hide();
}

void showCentred(TMAIN& main, const QString& objectName) {
    if (auto* dialog = qobject_cast<QDialog*>(main.windows().window(objectName)))
        showCentred(main, *dialog);
}
