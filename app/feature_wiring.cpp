#include "app/feature_wiring.h"

#include "app/tmain.h"

void wireFeatures(TMAIN& main) {
    Q_UNUSED(main);
    // One line per subsystem, in layer order.
}
