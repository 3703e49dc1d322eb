/*
 * Connects the tag, colour and symbol commands to a MarkupInserter, and supplies that inserter to
 * the other markup windows too. The tag commands come from two tables, so a new row there gets its
 * handler without a change here.
 */
#include "app/wire_markup.h"

#include "app/centred_dialog.h"
#include "app/command_holder.h"

#include "app/tmain.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "markup/colour_command.h"
#include "markup/markup_inserter.h"
#include "markup/symbol_palette.h"
#include "markup/tag_commands.h"

#include <QObject>

MarkupInserter mainInserter(TMAIN& main) {
    // The HTML scheme without touching the scheme menu's marks.
    TMAIN* self = &main;
    // The editor and scheme are looked up when the callback runs, so the inserter can be made
    // early and copied freely.
    std::function<void()> switchToHtml = [self] {
        self->editor()->setHighlighter(&self->schemes().scheme(SchemeId::Html));
    };
    return MarkupInserter(*main.editor(), main.document(), std::move(switchToHtml));
}

void wireMarkup(TMAIN& main) {
    const MarkupInserter inserter = mainInserter(main);
    CommandRegistry& commands = main.commands();
    // The handlers copy the inserter but refer to the row in place, so the tables must last as
    // long as the commands.
    for (const tag_commands::Wrap& row : tag_commands::wrapCommands())
        commands.setHandler(row.id, [inserter, &row] { tag_commands::run(row, inserter); });
    for (const tag_commands::Fragment& row : tag_commands::fragmentCommands())
        commands.setHandler(row.id, [inserter, &row] { tag_commands::run(row, inserter); });

    auto* colour = new CommandHolder<ColourCommand>(QStringLiteral("ColorDialog1"), inserter,
                                                    main.prompter(), &main);
    commands.setHandler(CommandId::ChooseColour, [colour] { colour->command.run(); });

    // The palette is one of the program's windows, created after the wiring; found when used.
    TMAIN* self = &main;
    // If the palette is missing or of another type, the cast gives null and the command does
    // nothing.
    commands.setHandler(CommandId::InsertSpecialCharacter, [self] {
        if (auto* palette =
                qobject_cast<SymbolPalette*>(self->windows().window(QStringLiteral("TSymbol"))))
            execCentred(*self, *palette);
    });
}

// The palette gets an inserter of its own, equal in setup to the one used by the tag commands.
QWidget* createSymbolPalette(TMAIN& main) {
    auto* palette = new SymbolPalette(mainInserter(main), main.ini(), &main);
    return palette;
}
