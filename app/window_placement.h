#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a window restored from saved geometry goes: unchanged when it lies wholly on one
// screen's available area; otherwise shrunk to fit (never below its minimum size) and moved
// onto the screen it overlaps most, or the first screen when it overlaps none.
QRect placeOnScreens(const QRect& wanted, const QList<QRect>& availableAreas, QSize minimum);
