#pragma once

#include <QIcon>

// The program's icons: 18 x 18 pictures shared by menus, tool bars and the side panel.
//
// `name` is an icon name of the command table. Where it is a standard freedesktop name the
// desktop's icon theme supplies the picture; otherwise, and whenever no theme has it, the
// program's own SVG ":/icons/<name>.svg" does. A name without a picture gives a null icon.
QIcon commandIcon(const char* name);

// True when the program has its own picture for `name`.
bool hasOwnIcon(const char* name);

// The side panel's pictures: its two tabs (icons only, no text) and its four buttons, which
// run Action36 to Action39 and show those commands' icons.
enum class PanelIcon { ScriptsTab, NotebookTab, AddScript, DeleteScript, MoveUp, MoveDown };
const char* panelIconName(PanelIcon which);
QIcon panelIcon(PanelIcon which);
