#include "app/app_icon.h"

// Outside any namespace, as Q_INIT_RESOURCE requires; the picture lives in a static library.
static void ensureIconResource() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(app_icon);
        return true;
    }();
    (void)loaded;
}

QIcon applicationIcon() {
    ensureIconResource();
    return QIcon(QStringLiteral(":/app/tagwrighter.svg"));
}
