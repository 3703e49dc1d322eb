#include "app/command_icons.h"

#include <QFile>
#include <QString>

#include <cstring>

namespace {

// The names of the command table that the freedesktop icon naming rules define; a theme may
// draw these. Every other picture is the program's own.
constexpr const char* kThemeNames[] = {
    "application-exit",
    "document-new",
    "document-open",
    "document-print",
    "document-save",
    "edit-copy",
    "edit-cut",
    "edit-find",
    "edit-find-replace",
    "edit-paste",
    "edit-redo",
    "edit-undo",
    "format-justify-center",
    "format-justify-fill",
    "format-justify-left",
    "format-justify-right",
    "format-text-bold",
    "format-text-italic",
    "format-text-underline",
    "go-home",
    "help-about",
    "help-contents",
    "insert-image",
    "insert-link",
    "insert-text",
    "mail-send",
    "preferences-system",
    "window-new",
};

bool isThemeName(const char* name) {
    for (const char* n : kThemeNames) {
        if (std::strcmp(n, name) == 0)
            return true;
    }
    return false;
}

QString ownIconPath(const char* name) {
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

} // namespace

// Outside any namespace, as Q_INIT_RESOURCE requires. The pictures live in a static library:
// referencing the resource's initialiser keeps the linker from dropping them.
static void ensureResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)loaded;
}

bool hasOwnIcon(const char* name) {
    ensureResources();
    return name && QFile::exists(ownIconPath(name));
}

QIcon commandIcon(const char* name) {
    if (!name)
        return {};
    ensureResources();
    const QString path = ownIconPath(name);
    const QIcon own = QFile::exists(path) ? QIcon(path) : QIcon();
    return isThemeName(name) ? QIcon::fromTheme(QLatin1String(name), own) : own;
}

const char* panelIconName(PanelIcon which) {
    switch (which) {
    case PanelIcon::ScriptsTab:
        return "panel-scripts";
    case PanelIcon::NotebookTab:
        return "panel-notebook";
    case PanelIcon::AddScript:
        return "script-add";
    case PanelIcon::DeleteScript:
        return "script-delete";
    case PanelIcon::MoveUp:
        return "move-up";
    case PanelIcon::MoveDown:
        return "move-down";
    }
    return nullptr;
}

QIcon panelIcon(PanelIcon which) {
    return commandIcon(panelIconName(which));
}
