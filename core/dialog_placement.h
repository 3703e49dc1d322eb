#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's dialogs and messages open: centred on the window they belong to.
namespace dialog_placement {

// The frame rectangle of a window of `frameSize` centred on `over` (the owner's frame), moved
// wholly onto the available area it overlaps most (onto the first when it overlaps none) where
// it fits there.
QRect centredFrame(QSize frameSize, const QRect& over, const QList<QRect>& availableAreas);

// Places `window`, about to be shown, centred on `owner`'s window: from the size it will be
// shown with and, until it has a frame of its own, a frame like the owner's. While it is being
// shown, and once the window manager has framed it, it is placed again from the size and frame
// it really got, so a frame or a size unknown beforehand never puts it off centre.
void centreOver(QWidget& window, const QWidget& owner);

} // namespace dialog_placement
