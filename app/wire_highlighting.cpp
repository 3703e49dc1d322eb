#include "app/wire_highlighting.h"

#include "app/tmain.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/scheme_menu.h"

#include <memory>

void wireHighlighting(TMAIN& main) {
    QList<QAction*> items;
    for (int id = SchemeMenu::kFirstAction; id < SchemeMenu::kFirstAction + 6; ++id)
        items.append(main.commands().action(id));
    auto menu = std::make_shared<SchemeMenu>(*main.editor(), main.schemes(), items);
    for (int id = SchemeMenu::kFirstAction; id < SchemeMenu::kFirstAction + 6; ++id)
        main.commands().setHandler(id, [menu, id] { menu->run(id); });
    TMAIN* self = &main;
    main.commands().setHandler(115, [menu, self] { menu->refresh(self->document().openFileType); });
}
