#pragma once

#include <QColor>
#include <QList>
#include <QString>

class IniFile;

// Colours in Setting.ini are signed 32-bit integers: red + 256 * green + 65536 * blue, or, with
// the top bit set, a system colour named by the index in the low byte.
QColor colourFromSetting(int value);
int settingFromColour(const QColor& colour);

// The five highlighting sections of Setting.ini with their keys, first style first.
struct SchemeColourKeys {
    QString scheme;  // "HTML", "JS", "Basic", "CSS", "SQL"
    QString section; // "HTMLSYNTAX" ...
    QList<QString> keys;
};
const QList<SchemeColourKeys>& schemeColourKeys();

// Reads one scheme's style colours; a missing key is black.
QList<QColor> readSchemeColours(const IniFile& ini, const SchemeColourKeys& scheme);

// Writes one scheme's style colours under its keys, first style first; a colour equal to what
// its stored value stands for keeps the stored value.
void writeSchemeColours(IniFile& ini, const SchemeColourKeys& scheme, const QList<QColor>& colours);
