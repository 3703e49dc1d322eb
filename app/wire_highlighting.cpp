/*
 * Gives the six scheme commands and the refresh command one shared SchemeMenu, built from the six
 * matching actions.
 */
#include "app/wire_highlighting.h"

#include "app/tmain.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/scheme_menu.h"

#include <memory>

void wireHighlighting(TMAIN& main) {
    QList<QAction*> items;
    for (int k = 0; k < 6; ++k)
        items.append(main.commands().action(commandAfter(SchemeMenu::kFirstAction, k)));
    // The handlers' copies of this shared pointer keep the menu object alive after the function
    // returns.
    auto menu = std::make_shared<SchemeMenu>(*main.editor(), main.schemes(), items);
    for (int k = 0; k < 6; ++k) {
        const CommandId id = commandAfter(SchemeMenu::kFirstAction, k);
        main.commands().setHandler(id, [menu, id] { menu->run(id); });
    }
    TMAIN* self = &main;
    // The file type is read at each refresh, so it follows the document now open.
    main.commands().setHandler(CommandId::RefreshHighlighting,
                               [menu, self] { menu->refresh(self->document().openFileType); });
}
