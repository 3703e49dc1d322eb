#include "app/centred_dialog.h"

#include "app/tmain.h"
#include "app/window_placement.h"
#include "core/prompter.h"

#include <QDialog>

int execCentred(TMAIN& main, QDialog& dialog) {
    centreOnMainWindow(dialog, main);
    return main.prompter().exec(dialog);
}
