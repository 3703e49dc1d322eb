#pragma once

#include "markup/markup_inserter.h"

#include <QColor>

class Prompter;
class QWidget;

// "Выбор HTML цвета": the colour chooser, then "#RRGGBB" in place of the selection. The chooser
// starts on black and afterwards opens on the colour last chosen.
class ColourCommand {
public:
    ColourCommand(MarkupInserter inserter, Prompter& prompter, QWidget* parent);

    void run();
    QColor lastColour() const { return m_last; }

private:
    MarkupInserter m_inserter;
    Prompter& m_prompter;
    QWidget* m_parent;
    QColor m_last = Qt::black;
};
