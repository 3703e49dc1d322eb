#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The program's own window colours, in one place. The program paints fixed light backgrounds
// (the platform's 0x00BBGGRR integers are noted beside them); wherever it does, the text colour
// is fixed with it, so a dark desktop theme cannot put light text on a light background.
//
// A window with a fixed background calls setFixedBackground() once, before it colours single
// controls; a control whose text has a colour of its own ("red" and "grey" captions) calls
// setTextColour() with one of the text colours below. Style sheets are not used for colours: a
// widget with a style sheet stops inheriting its window's palette.
namespace twcolors {

inline const QColor kMainBackground{247, 247, 247};   // 16250871: main window, lists, notebook
inline const QColor kDialogBackground{245, 245, 245}; // 16119285: dialogs, splash, balloons
inline const QColor kPanelBackground{248, 248, 248};  // #F8F8F8: option tree, headers, gutter

inline const QColor kText{0, 0, 0};
// "Grey" and "red" texts, dark enough to keep 4.5:1 against the backgrounds above, even in the
// small italic faces where few pixels reach the full colour.
inline const QColor kGreyText{0x50, 0x50, 0x50};
inline const QColor kRedText{0xCC, 0x00, 0x00};

// A complete light palette (text, fields, buttons, selection, disabled texts) around one window
// background.
QPalette lightPalette(const QColor& window);

// Fills w with the background and gives it, and all its controls, the light palette. Under a
// style that would not draw that palette (a dark desktop style's own dark buttons), w and all
// its controls draw with Qt's Fusion style instead, so the fixed colours are what is seen.
void setFixedBackground(QWidget& w, const QColor& background);

// The text of one control (labels, buttons, check boxes, lists, fields) in a fixed colour; its
// disabled look stays the palette's.
void setTextColour(QWidget& w, const QColor& text);

// Relative-luminance contrast of two colours (1 to 21), as accessibility guidelines define it.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace twcolors
