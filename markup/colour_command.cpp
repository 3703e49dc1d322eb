/*
 * Asks for a colour and passes its HTML text to the inserter, remembering the colour for the next
 * run.
 */
#include "markup/colour_command.h"

#include "core/prompter.h"
#include "markup/insertion_text.h"

ColourCommand::ColourCommand(MarkupInserter inserter, Prompter& prompter, QWidget* parent)
    : m_inserter(std::move(inserter)), m_prompter(prompter), m_parent(parent) {}

void ColourCommand::run() {
    const std::optional<QColor> chosen = m_prompter.chooseColor(m_parent, m_last);
    // No colour, or an invalid one, leaves both the text and the remembered colour unchanged.
    if (!chosen || !chosen->isValid())
        return;
    const QColor rgb = chosen->toRgb();
    m_last = rgb;
    m_inserter.replaceSelectionInText(
        insertion_text::htmlColour(rgb.red(), rgb.green(), rgb.blue()));
}
