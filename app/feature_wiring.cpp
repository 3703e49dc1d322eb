/*
 * Calls each subsystem's wiring function on the main window and collects the feature objects that
 * come back. The DocumentsController is both a result and an input: the encoding, line-end,
 * file-drop, text-tool, info and recovery wiring take it, so wireDocuments must run before them.
 */
#include "app/feature_wiring.h"

#include "app/features.h"
#include "app/tmain.h"
#include "app/wire_checks.h"
#include "app/wire_documents.h"
#include "app/wire_encoding.h"
#include "app/wire_file_drop.h"
#include "app/wire_highlighting.h"
#include "app/wire_info.h"
#include "app/wire_insert_from_file.h"
#include "app/wire_line_ends.h"
#include "app/wire_markup.h"
#include "app/wire_options.h"
#include "app/wire_preview.h"
#include "app/wire_recovery.h"
#include "app/wire_scripts.h"
#include "app/wire_text_tools.h"
#include "app/wire_typing.h"
#include "app/wire_wizards.h"

Features wireFeatures(TMAIN& main) {
    // One line per subsystem, in layer order.
    wireHighlighting(main);
    DocumentsController& documents = wireDocuments(main);
    wireEncoding(main, documents);
    wireLineEnds(main, documents);
    wireFileDrop(main, documents);
    wireMarkup(main);
    wireInsertFromFile(main);
    DateTimeOptionStore& dateTimeStore = wireTextTools(main, documents);
    wireChecks(main);
    ScriptCollection& scripts = wireScripts(main);
    wireOptions(main);
    wireInfo(main, documents);
    wireWizards(main);
    wireLivePreview(main);
    // Only this bundle is local; the helper and the folds belong to the main window, so the
    // references returned below stay good.
    TypingWiring typing = wireTyping(main);
    // Last: it follows every command wired above.
    RecoveryController& recovery = wireRecovery(main, documents);
    // The members are references, so each must be bound here, and designated initialisers must
    // keep the order in which Features declares them.
    return Features{.documents = documents,
                    .dateTimeStore = dateTimeStore,
                    .scripts = scripts,
                    .recovery = recovery,
                    .typing = typing.helper,
                    .folds = typing.folds};
}
