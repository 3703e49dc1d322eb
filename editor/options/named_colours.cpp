#include "editor/options/named_colours.h"

QList<NamedColour> namedColours(const QPalette& palette) {
    QList<NamedColour> list = {
        {QStringLiteral("Black"), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Maroon"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("Green"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("Olive"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("Navy"), QColor(0x00, 0x00, 0x80)},
        {QStringLiteral("Purple"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("Teal"), QColor(0x00, 0x80, 0x80)},
        {QStringLiteral("Gray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("Silver"), QColor(0xC0, 0xC0, 0xC0)},
        {QStringLiteral("Red"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("Lime"), QColor(0x00, 0xFF, 0x00)},
        {QStringLiteral("Yellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("Blue"), QColor(0x00, 0x00, 0xFF)},
        {QStringLiteral("Fuchsia"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("Aqua"), QColor(0x00, 0xFF, 0xFF)},
        {QStringLiteral("White"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("MoneyGreen"), QColor(0xC0, 0xDC, 0xC0)},
        {QStringLiteral("SkyBlue"), QColor(0xA6, 0xCA, 0xF0)},
        {QStringLiteral("Cream"), QColor(0xFF, 0xFB, 0xF0)},
        {QStringLiteral("MedGray"), QColor(0xA0, 0xA0, 0xA4)},
    };
    // The desktop theme's colours under the palette's own role names.
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"Window", QPalette::Window},
        {"WindowText", QPalette::WindowText},
        {"Base", QPalette::Base},
        {"AlternateBase", QPalette::AlternateBase},
        {"Text", QPalette::Text},
        {"Button", QPalette::Button},
        {"ButtonText", QPalette::ButtonText},
        {"Light", QPalette::Light},
        {"Midlight", QPalette::Midlight},
        {"Mid", QPalette::Mid},
        {"Dark", QPalette::Dark},
        {"Shadow", QPalette::Shadow},
        {"Highlight", QPalette::Highlight},
        {"HighlightedText", QPalette::HighlightedText},
        {"Link", QPalette::Link},
        {"LinkVisited", QPalette::LinkVisited},
        {"ToolTipBase", QPalette::ToolTipBase},
        {"ToolTipText", QPalette::ToolTipText},
        {"PlaceholderText", QPalette::PlaceholderText},
    };
    for (const auto& [name, role] : roles)
        list.append({QLatin1String(name), palette.color(QPalette::Active, role)});
    return list;
}

int namedColourIndex(const QList<NamedColour>& colours, const QColor& colour) {
    // Compared as stored in Setting.ini: red, green and blue only.
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i].colour.rgb() == colour.rgb())
            return i;
    return -1;
}
