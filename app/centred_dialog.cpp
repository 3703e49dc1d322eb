#include "app/centred_dialog.h"

#include "app/tmain.h"
#include "app/window_placement.h"
#include "core/prompter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

int execCentred(TMAIN& main, QDialog& dialog) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QRect centred(main.frameGeometry().center() - dialog.rect().center(), dialog.size());
    dialog.move(placeOnScreens(centred, areas, dialog.minimumSize()).topLeft());
    return main.prompter().exec(dialog);
}
