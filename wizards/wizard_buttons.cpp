/*
 * Sets two buttons apart, changing only one's weight and the other's text colour.
 */
#include "wizards/wizard_buttons.h"

#include "core/program_colours.h"

#include <QPushButton>

void styleWizardButtons(QPushButton& go, QPushButton& cancel) {
    QFont bold = go.font();
    bold.setBold(true);
    go.setFont(bold);
    twcolors::setTextColour(cancel, twcolors::kRedText);
}
