/*
 * Adds the two line end commands to the encoding submenu and connects them to the document
 * operations. The check marks are not kept up to date all the time, but set from the document
 * state just before the submenu opens.
 */
#include "app/wire_line_ends.h"

#include "app/tmain.h"
#include "documents/documents_controller.h"

#include <QAction>
#include <QMenu>

void wireLineEnds(TMAIN& main, DocumentsController& documents) {
    // The submenu is made by wireEncoding, which must have run first; otherwise the function
    // returns and neither command gets a handler.
    auto* menu = main.findChild<QMenu*>(QStringLiteral("EncodingMenu"));
    QAction* lf = main.commands().action(CommandId::LineEndsLf);
    QAction* crLf = main.commands().action(CommandId::LineEndsCrLf);
    if (!menu || !lf || !crLf)
        return;
    menu->addSeparator();
    menu->addAction(lf);
    menu->addAction(crLf);
    DocumentOperations& ops = documents.operations();
    using line_ends::LineEnd;
    // The checks follow the document each time the submenu opens.
    QObject::connect(menu, &QMenu::aboutToShow, lf, [&ops, lf, crLf] {
        const LineEnd now = ops.context().state.lineEnd;
        lf->setChecked(now == LineEnd::Lf);
        crLf->setChecked(now == LineEnd::CrLf);
    });
    main.commands().setHandler(CommandId::LineEndsLf, [&ops] { ops.convertLineEnds(LineEnd::Lf); });
    main.commands().setHandler(CommandId::LineEndsCrLf,
                               [&ops] { ops.convertLineEnds(LineEnd::CrLf); });
}
