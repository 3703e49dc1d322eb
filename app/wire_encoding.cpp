/*
 * Builds the encoding submenu and places it in the file menu. Its entries are plain actions
 * connected straight to the document commands, without passing through the command registry. Menus
 * are found by object name, so the file menu must exist before this runs.
 */
#include "app/wire_encoding.h"

#include "app/tmain.h"
#include "documents/documents_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Encoding", text);
}

} // namespace

void wireEncoding(TMAIN& main, DocumentsController& documents) {
    auto* file = main.findChild<QMenu*>(QStringLiteral("FileMenu"));
    // Without the file menu nothing is added, and code that later looks for the submenu finds
    // none.
    if (!file)
        return;
    auto* menu = new QMenu(tr("Кодировка"), file);
    // wireLineEnds finds the submenu by this name to add its own entries, so it has to run after
    // this function.
    menu->setObjectName(QStringLiteral("EncodingMenu"));
    // After Save As, before the separator that follows it.
    QAction* before = nullptr;
    const QList<QAction*> items = file->actions();
    // The menu goes in front of the action after Save As. If Save As is last or not in the menu,
    // the null pointer remains and insertMenu appends at the end.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i] == main.commands().action(CommandId::SaveAs) && i + 1 < items.size())
            before = items[i + 1];
    }
    file->insertMenu(before, menu);

    using text_encoding::Encoding;
    using text_encoding::TextEncoding;
    DocumentCommands& files = documents.files();
    auto add = [&](const char* name, const QString& caption, auto run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, &main, run);
    };
    add("ActionReopenUtf8", tr("Открыть заново в UTF-8"), [&files] {
        // The second value asks for a byte order mark; among these entries only the "BOM" one sets
        // it.
        files.reopenIn({Encoding::Utf8, false});
    });
    add("ActionReopenWindows1251", tr("Открыть заново в Windows-1251"), [&files] {
        files.reopenIn({Encoding::Windows1251, false});
    });
    menu->addSeparator();
    add("ActionSaveAsUtf8", tr("Сохранить как... в UTF-8"), [&files] {
        files.saveAsIn({Encoding::Utf8, false});
    });
    add("ActionSaveAsUtf8Bom", tr("Сохранить как... в UTF-8 с BOM"), [&files] {
        files.saveAsIn({Encoding::Utf8, true});
    });
    add("ActionSaveAsWindows1251", tr("Сохранить как... в Windows-1251"), [&files] {
        files.saveAsIn({Encoding::Windows1251, false});
    });
}
