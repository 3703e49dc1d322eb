#include "app/wire_insert_from_file.h"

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

// Owns the file-name command for the main window's lifetime (it remembers the last folder).
class FileNameCommandHolder : public QObject {
public:
    FileNameCommandHolder(MarkupInserter inserter, Prompter& prompter, QWidget* parent)
        : QObject(parent), command(std::move(inserter), prompter, parent) {
        setObjectName(QStringLiteral("OpenDialog3"));
    }
    FileNameCommand command;
};

void dialogBackground(QWidget* w) {
    twcolors::setFixedBackground(*w, twcolors::kDialogBackground);
}

// Shows one of the program's windows modally in the middle of the main window.
void execCentred(TMAIN& main, const QString& objectName) {
    auto* dialog = qobject_cast<QDialog*>(main.windows().window(objectName));
    if (!dialog)
        return;
    execCentred(main, *dialog);
    dialog->hide();
}

} // namespace

void wireInsertFromFile(TMAIN& main) {
    const MarkupInserter inserter = mainInserter(main);
    CommandRegistry& commands = main.commands();
    commands.setHandler(
        16, [inserter] { inserter.InsertFragment(QString::fromUtf16(image_tag::kEmptyFragment)); });

    auto* fileName = new FileNameCommandHolder(inserter, main.prompter(), &main);
    commands.setHandler(114, [fileName] { fileName->command.run(); });

    // The dialogs are created after the wiring; found when used.
    TMAIN* self = &main;
    commands.setHandler(112, [self] { execCentred(*self, QStringLiteral("TImage1")); });
    commands.setHandler(113, [self] { execCentred(*self, QStringLiteral("TText1")); });
}

QWidget* createImageWindow(TMAIN& main) {
    auto* dialog = new TImage1(main.folder().file(QStringLiteral("Setting/Picture.ini")),
                               mainInserter(main), main.prompter(), &main);
    dialogBackground(dialog);
    return dialog;
}

QWidget* createTextFromFileWindow(TMAIN& main) {
    auto* dialog =
        new TText1(main.folder().file(QStringLiteral("Setting/Text.ini")), mainInserter(main),
                   &main.schemes().scheme(SchemeId::Html), main.prompter(), &main);
    dialogBackground(dialog);
    return dialog;
}
