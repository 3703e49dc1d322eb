#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>

#include <utility>

// One entry of the options dialog's colour lists.
struct NamedColour {
    QString name;
    QColor colour;
};

// The 16 standard colours, the four extended ones (money green, sky blue, cream, medium grey) and
// the desktop theme's colours taken from the palette, in that order.
QList<NamedColour> namedColours(const QPalette& palette);

// The first entry showing this colour; -1 when none does (the list then selects nothing).
int namedColourIndex(const QList<NamedColour>& colours, const QColor& colour);
