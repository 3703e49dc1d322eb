#pragma once

#include <Qt>

class QSplitter;
class QWidget;

// Puts a new splitter where `widget` stands, in its parent's layout or in a splitter that already
// holds it, with `widget` as the splitter's first pane. Panes beside the editor (the check
// results, the live preview) each add their own splitter this way, in any order.
QSplitter* splitAround(QWidget& widget, Qt::Orientation orientation);
