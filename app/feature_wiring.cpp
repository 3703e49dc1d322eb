#include "app/feature_wiring.h"

#include "app/tmain.h"
#include "app/wire_documents.h"
#include "app/wire_markup.h"
#include "app/wire_text_tools.h"

void wireFeatures(TMAIN& main) {
    Q_UNUSED(main);
    // One line per subsystem, in layer order.
    wireDocuments(main);
    wireMarkup(main);
    wireTextTools(main);
}
