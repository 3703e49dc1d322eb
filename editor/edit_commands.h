#pragma once

#include <QList>

#include <functional>

class MainEditorController;

// One editing command of the menus "Правка" and "Поиск": the number N of "ActionN" and its
// effect on the main editor. The main window registers them with its command registry.
struct EditCommand {
    int id;
    std::function<void()> run;
};

// Undo (10), Redo (11), Cut (40), Copy (41), Paste (42), Select all (43), Find (13),
// Replace (15) and Go to line (93). Undo, Redo, Cut and Paste set the modified mark even when
// they change nothing.
QList<EditCommand> editCommands(MainEditorController& controller);
