#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window restored from saved geometry goes: unchanged when it lies wholly on one
// screen's available area; otherwise shrunk to fit (never below its minimum size) and moved
// onto the screen it overlaps most, or the first screen when it overlaps none.
QRect placeOnScreens(const QRect& wanted, const QList<QRect>& availableAreas, QSize minimum);

// Moves a window to the middle of the main window, kept on a screen, with the size and frame it
// gets when shown (see dialog_placement::centreOver).
void centreOnMainWindow(QWidget& window, const QWidget& main);
