/*
 * Connects the picture, file name, image and text insertion commands, and creates the two dialogs
 * behind the last two. The picture and file name commands work with an inserter set up during
 * wiring. The dialogs get their own inserter when created, and their commands find them by window
 * name.
 */
#include "app/wire_insert_from_file.h"
#include "app/command_holder.h"

#include "app/centred_dialog.h"
#include "app/tmain.h"
#include "app/wire_markup.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "editor/highlighting/highlight_scheme.h"
#include "markup/image/image_dialog.h"
#include "markup/image/image_tag.h"
#include "markup/insert_from_file/file_name_command.h"
#include "markup/insert_from_file/text_dialog.h"
#include "markup/markup_inserter.h"

#include <QObject>

namespace {

void dialogBackground(QWidget* w) {
    twcolors::setFixedBackground(*w, twcolors::kDialogBackground);
}

} // namespace

void wireInsertFromFile(TMAIN& main) {
    // The handlers copy this inserter, so they do not depend on the local variable after the
    // function returns.
    const MarkupInserter inserter = mainInserter(main);
    CommandRegistry& commands = main.commands();
    commands.setHandler(CommandId::InsertPicture, [inserter] {
        inserter.InsertFragment(QString::fromUtf16(image_tag::kEmptyFragment));
    });

    // The holder keeps the command object beyond this function, since the handler below stores
    // just a pointer to it.
    auto* fileName = new CommandHolder<FileNameCommand>(QStringLiteral("OpenDialog3"), inserter,
                                                        main.prompter(), &main);
    commands.setHandler(CommandId::InsertFileName, [fileName] { fileName->command.run(); });

    // The dialogs are created after the wiring; found when used.
    TMAIN* self = &main;
    // The name must match the one in the window table, or the dialog is not found.
    commands.setHandler(CommandId::InsertImageFromFile,
                        [self] { showCentred(*self, QStringLiteral("TImage1")); });
    commands.setHandler(CommandId::InsertTextFromFile,
                        [self] { showCentred(*self, QStringLiteral("TText1")); });
}

QWidget* createImageWindow(TMAIN& main) {
    // Each dialog gets an ini file of its own in the program folder's Setting directory; this one
    // uses Picture.ini, the text dialog Text.ini.
    auto* dialog = new TImage1(main.folder().file(QStringLiteral("Setting/Picture.ini")),
                               mainInserter(main), main.prompter(), &main);
    dialogBackground(dialog);
    return dialog;
}

QWidget* createTextFromFileWindow(TMAIN& main) {
    // The text dialog also receives the address of the main window's HTML scheme, so it shares
    // that object and the scheme must outlive its use there.
    auto* dialog =
        new TText1(main.folder().file(QStringLiteral("Setting/Text.ini")), mainInserter(main),
                   &main.schemes().scheme(SchemeId::Html), main.prompter(), &main);
    dialogBackground(dialog);
    return dialog;
}
