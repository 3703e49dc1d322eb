#pragma once

#include "core/command_id.h"

#include <QList>

#include <functional>

class MainEditorController;

// One editing command of the menus "Правка" and "Поиск" and its effect on the main editor. The
// main window registers them with its command registry.
struct EditCommand {
    CommandId id;
    std::function<void()> run;
};

// Undo, Redo, Cut, Copy, Paste, Select all, Find, Replace and Go to line. Undo, Redo, Cut and Paste
// set the modified mark even when they change nothing.
QList<EditCommand> editCommands(MainEditorController& controller);
