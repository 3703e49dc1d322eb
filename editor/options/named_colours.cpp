/*
 * Turns a palette into a list of labelled colours, fixed ones first and theme ones after, and
 * finds where a given colour stands in such a list. The position links the two functions: an index
 * has meaning only for the list it was searched in, and a combo box filled in list order can use
 * it directly. Labels and theme colours are resolved while the list is built, so a later change of
 * language or theme needs a new list.
 */
#include "editor/options/named_colours.h"

#include <QCoreApplication>

namespace {

QString name(const char* text) {
    // The context has to be the one given to QT_TRANSLATE_NOOP below, which only marks a literal
    // for extraction and passes it through unchanged. With no matching translation the Russian
    // source text comes back.
    return QCoreApplication::translate("NamedColours", text);
}

} // namespace

QList<NamedColour> namedColours(const QPalette& palette) {
    // Indexes 0 to 19 are these fixed colours and the theme's start at 20, so adding or moving a
    // row shifts the index of every row after it.
    QList<NamedColour> list = {
        {name(QT_TRANSLATE_NOOP("NamedColours", "Чёрный")), QColor(0x00, 0x00, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Бордовый")), QColor(0x80, 0x00, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Зелёный")), QColor(0x00, 0x80, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Оливковый")), QColor(0x80, 0x80, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Тёмно-синий")), QColor(0x00, 0x00, 0x80)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Фиолетовый")), QColor(0x80, 0x00, 0x80)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Сине-зелёный")), QColor(0x00, 0x80, 0x80)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Серый")), QColor(0x80, 0x80, 0x80)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Серебристый")), QColor(0xC0, 0xC0, 0xC0)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Красный")), QColor(0xFF, 0x00, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Ярко-зелёный")), QColor(0x00, 0xFF, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Жёлтый")), QColor(0xFF, 0xFF, 0x00)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Синий")), QColor(0x00, 0x00, 0xFF)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Фуксия")), QColor(0xFF, 0x00, 0xFF)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Голубой")), QColor(0x00, 0xFF, 0xFF)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Белый")), QColor(0xFF, 0xFF, 0xFF)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Серо-зелёный")), QColor(0xC0, 0xDC, 0xC0)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Небесный")), QColor(0xA6, 0xCA, 0xF0)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Кремовый")), QColor(0xFF, 0xFB, 0xF0)},
        {name(QT_TRANSLATE_NOOP("NamedColours", "Средне-серый")), QColor(0xA0, 0xA0, 0xA4)},
    };
    // The desktop theme's colours, named after what the theme uses them for.
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {QT_TRANSLATE_NOOP("NamedColours", "Фон окна"), QPalette::Window},
        {QT_TRANSLATE_NOOP("NamedColours", "Текст окна"), QPalette::WindowText},
        {QT_TRANSLATE_NOOP("NamedColours", "Фон поля ввода"), QPalette::Base},
        {QT_TRANSLATE_NOOP("NamedColours", "Второй фон поля ввода"), QPalette::AlternateBase},
        {QT_TRANSLATE_NOOP("NamedColours", "Текст поля ввода"), QPalette::Text},
        {QT_TRANSLATE_NOOP("NamedColours", "Фон кнопки"), QPalette::Button},
        {QT_TRANSLATE_NOOP("NamedColours", "Текст кнопки"), QPalette::ButtonText},
        {QT_TRANSLATE_NOOP("NamedColours", "Светлый край"), QPalette::Light},
        {QT_TRANSLATE_NOOP("NamedColours", "Полусветлый край"), QPalette::Midlight},
        {QT_TRANSLATE_NOOP("NamedColours", "Полутёмный край"), QPalette::Mid},
        {QT_TRANSLATE_NOOP("NamedColours", "Тёмный край"), QPalette::Dark},
        {QT_TRANSLATE_NOOP("NamedColours", "Тень"), QPalette::Shadow},
        {QT_TRANSLATE_NOOP("NamedColours", "Фон выделения"), QPalette::Highlight},
        {QT_TRANSLATE_NOOP("NamedColours", "Выделенный текст"), QPalette::HighlightedText},
        {QT_TRANSLATE_NOOP("NamedColours", "Ссылка"), QPalette::Link},
        {QT_TRANSLATE_NOOP("NamedColours", "Посещённая ссылка"), QPalette::LinkVisited},
        {QT_TRANSLATE_NOOP("NamedColours", "Фон подсказки"), QPalette::ToolTipBase},
        {QT_TRANSLATE_NOOP("NamedColours", "Текст подсказки"), QPalette::ToolTipText},
        {QT_TRANSLATE_NOOP("NamedColours", "Текст-образец в поле"), QPalette::PlaceholderText},
    };
    // The Active group gives the colours of a focused window, whatever state the calling widget is
    // in. These labels are translated here; the table above holds bare literals.
    for (const auto& [label, role] : roles)
        list.append({name(label), palette.color(QPalette::Active, role)});
    return list;
}

// The earliest match wins, so a fixed colour hides a theme colour of the same value: a white input
// field background is found at index 15, not 22. rgb() leaves out alpha, so a half-transparent
// black matches index 0.
int namedColourIndex(const QList<NamedColour>& colours, const QColor& colour) {
    // Compared as stored in Setting.ini: red, green and blue only.
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i].colour.rgb() == colour.rgb())
            return i;
    return -1;
}
