#include "app/feature_wiring.h"

#include "app/tmain.h"
#include "app/wire_documents.h"
#include "app/wire_highlighting.h"
#include "app/wire_insert_from_file.h"
#include "app/wire_markup.h"
#include "app/wire_options.h"
#include "app/wire_text_tools.h"

void wireFeatures(TMAIN& main) {
    // One line per subsystem, in layer order.
    wireHighlighting(main);
    wireDocuments(main);
    wireMarkup(main);
    wireInsertFromFile(main);
    wireTextTools(main);
    wireOptions(main);
}
