#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The texts the three wizards generate, free of any widget. Values go in exactly as typed:
// nothing is trimmed, validated or escaped.
namespace wizard_fragments {

// --- Meta tags -------------------------------------------------------------------------------
struct MetaTags {
    QString title;
    int encodingEntry = -1; // the chosen entry of the encoding list, 0-based; -1: none
    QString author;
    QString mail;
    QString description;
    QString keywords;
};

// The five entries of the encoding list, in order.
QStringList encodingEntries();
// The charset written for a chosen entry (-1 or any index outside the list: "Windows-1251").
QString charsetOf(int entry);
// Six lines joined by LF, no line break after the last.
QString metaTagFragment(const MetaTags& m);

// --- Pop-up window ---------------------------------------------------------------------------
struct PopupWindow {
    QString url;
    QString width;
    QString height;
    QString name;
    // Toolbar, Location, Directories, Status, Menubar, Scrollbars, Resizable.
    bool features[7] = {};
};

// The one-line link whose click opens the address in a new window.
QString popupWindowFragment(const PopupWindow& p);

// --- CSS style -------------------------------------------------------------------------------
struct CssStyle {
    QString font;
    QString text;                     // body text colour
    QString background;               // body background colour
    QString size;                     // points
    bool underlineNormalLinks = true; // first radio button; otherwise active links underlined
    QString link;
    QString active;
};

// The six rules, one per line, without line breaks.
QStringList cssRules(const CssStyle& s);
// The lines as the style sheet file holds them: each followed by CR LF.
QString cssFileText(const QStringList& lines);

// "#RRGGBB" in upper-case hexadecimal.
QString colourCode(const QColor& colour);

} // namespace wizard_fragments
