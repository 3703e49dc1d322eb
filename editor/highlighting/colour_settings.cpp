/*
 * Translates between the integers kept in Setting.ini and the QColor values used for highlighting.
 * Reading turns a section's keys into a list of colours in key order, and writing takes a list in
 * that same order, so position alone ties a colour to its key. Desktop colours are looked up in
 * the application palette on reading and again on writing, to decide whether the stored number can
 * stay.
 */
#include "editor/highlighting/colour_settings.h"

#include "core/ini_file.h"

#include <QApplication>
#include <QPalette>

QColor colourFromSetting(int value) {
    if (value < 0) {
        // The desktop's colours by their traditional indices.
        const QPalette pal = QApplication::palette();
        // Only the low byte picks the colour: the bits 0x80000005 give index 5, the palette's
        // Base. The result is a plain colour that does not follow later palette changes.
        switch (value & 0xFF) {
        case 1:  // desktop
        case 2:  // active caption
        case 13: // highlight
            return pal.color(QPalette::Highlight);
        case 5: // window
            return pal.color(QPalette::Base);
        case 8: // window text
            return pal.color(QPalette::Text);
        case 14: // highlight text
            return pal.color(QPalette::HighlightedText);
        case 15: // button face
            return pal.color(QPalette::Button);
        case 16: // button shadow
            return pal.color(QPalette::Dark);
        case 17: // grey text
            return pal.color(QPalette::Disabled, QPalette::Text);
        case 18: // button text
            return pal.color(QPalette::ButtonText);
        case 20: // button highlight
            return pal.color(QPalette::Light);
        case 23: // info text
            return pal.color(QPalette::ToolTipText);
        case 24: // info background
            return pal.color(QPalette::ToolTipBase);
        default:
            return pal.color(QPalette::WindowText);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Red 255, green 128, blue 0 gives 255 + 32768 = 33023, which colourFromSetting splits back into
// the same three. The largest result is 16777215, so it is never negative and cannot be taken for
// a desktop colour. Alpha is dropped.
int settingFromColour(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

const QList<SchemeColourKeys>& schemeColourKeys() {
    // Schemes must stay in SchemeId order and keys in the order of each scheme's elements, because
    // callers pair them by index. Key names repeat between sections, so a key identifies a colour
    // only together with its section.
    static const QList<SchemeColourKeys> keys = {
        {QStringLiteral("HTML"),
         QStringLiteral("HTMLSYNTAX"),
         {QStringLiteral("HTMLStandardDefault"), QStringLiteral("HTMLTableKeywords"),
          QStringLiteral("HTMLLinkKeywords"), QStringLiteral("SimpleBracket"),
          QStringLiteral("DoubleBracket"), QStringLiteral("SymbolsDelimiters")}},
        {QStringLiteral("JS"),
         QStringLiteral("JSSYNTAX"),
         {QStringLiteral("ScriptStandardDefault"), QStringLiteral("SimpleQuote"),
          QStringLiteral("DoubleQuote"), QStringLiteral("SymbolsDelimiters")}},
        {QStringLiteral("Basic"),
         QStringLiteral("BASICSYNTAX"),
         {QStringLiteral("BasicStandardDefault"), QStringLiteral("DoubleQuote"),
          QStringLiteral("SymbolsDelimiters")}},
        {QStringLiteral("CSS"),
         QStringLiteral("CSSSYNTAX"),
         {QStringLiteral("ScriptStandardDefault"), QStringLiteral("SimpleQuote"),
          QStringLiteral("DoubleQuote"), QStringLiteral("SymbolsDelimiters")}},
        {QStringLiteral("SQL"),
         QStringLiteral("SQLSYNTAX"),
         {QStringLiteral("BasicStandardDefault"), QStringLiteral("DoubleQuote"),
          QStringLiteral("SymbolsDelimiters")}},
    };
    return keys;
}

QList<QColor> readSchemeColours(const IniFile& ini, const SchemeColourKeys& scheme) {
    QList<QColor> colours;
    colours.reserve(scheme.keys.size());
    for (const QString& key : scheme.keys)
        colours.append(colourFromSetting(ini.readInteger(scheme.section, key, 0)));
    return colours;
}

void writeSchemeColours(IniFile& ini, const SchemeColourKeys& scheme,
                        const QList<QColor>& colours) {
    for (qsizetype i = 0; i < scheme.keys.size() && i < colours.size(); ++i) {
        // A colour still showing what its stored value means keeps that value: a desktop
        // colour stays a desktop colour unless the user picks another.
        const int stored = ini.readInteger(scheme.section, scheme.keys[i], 0);
        // A QColor no longer tells which desktop index it came from, so the old integer is decoded
        // again and compared as a colour.
        const int value =
            colourFromSetting(stored) == colours[i] ? stored : settingFromColour(colours[i]);
        ini.writeInteger(scheme.section, scheme.keys[i], value);
    }
}
