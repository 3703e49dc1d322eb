/*
 * Builds the HTML and CSS texts of the wizards from plain structs of field values, keeping no
 * state between calls. Style sheets take two steps: cssRules() gives one string for each rule, and
 * cssFileText() joins them into the file's text. The encoding list shown to the user and the
 * charset names written into the tag are tied by position alone.
 */
#include "wizards/wizard_fragments.h"

#include <iterator>

namespace wizard_fragments {

namespace {

// Same order as encodingEntries(): entry 1 there is KOI8-R, and index 1 here is koi8-r. A new
// encoding goes to the same place in both.
const char* const kCharsets[] = {"Windows-1251", "koi8-r", "cp866", "utf-8", "Windows-1252"};

} // namespace

QStringList encodingEntries() {
    return {QStringLiteral("Кириллица (Windows)"), QStringLiteral("Кириллица (KOI8-R)"),
            QStringLiteral("Кириллица (DOS)"), QStringLiteral("Многоязыковая (UTF-8)"),
            QStringLiteral("Западноевропейский (Windows)")};
}

QString charsetOf(int entry) {
    // -1 stands for typed text with no entry chosen; it and other numbers outside the table fall
    // back to the first charset.
    if (entry < 0 || entry >= int(std::size(kCharsets)))
        return QStringLiteral("Windows-1251");
    return QLatin1String(kCharsets[entry]);
}

QString metaTagFragment(const MetaTags& m) {
    // Line feeds stand between the six lines only, so the fragment ends with its last tag.
    const QChar lf = QLatin1Char('\n');
    return QStringLiteral("<Title>") + m.title + QStringLiteral("</Title>") + lf +
           QStringLiteral("<Meta Http-equiv=\"Content-Type\" Content=\"text/html; charset=") +
           charsetOf(m.encodingEntry) + QStringLiteral("\">") + lf +
           QStringLiteral("<Meta name=\"author\" Content=\"") + m.author + QStringLiteral("\">") +
           lf + QStringLiteral("<Meta name=\"Reply-to\" Content=\"") + m.mail +
           QStringLiteral("\">") + lf + QStringLiteral("<Meta name=\"description\" Content=\"") +
           m.description + QStringLiteral("\">") + lf +
           QStringLiteral("<Meta name=\"keywords\" Content=\"") + m.keywords +
           QStringLiteral("\">");
}

QString popupWindowFragment(const PopupWindow& p) {
    static const char* const names[] = {"Toolbar", "Location",   "Directories", "Status",
                                        "Menubar", "Scrollbars", "Resizable"};
    // Each feature ends with a comma because Width follows them all: "Toolbar=1,Location=0," and
    // so on up to "Width=600,Height=400".
    QString features;
    for (int i = 0; i < 7; ++i)
        features += QLatin1String(names[i]) + QLatin1Char('=') +
                    QLatin1Char(p.features[i] ? '1' : '0') + QLatin1Char(',');
    return QStringLiteral("<A HREF=\"#nul\" ONCLICK=\"window.open('") + p.url +
           QStringLiteral("','','") + features + QStringLiteral("Width=") + p.width +
           QStringLiteral(",Height=") + p.height + QStringLiteral("');\">") + p.name +
           QStringLiteral("</A>");
}

QStringList cssRules(const CssStyle& s) {
    const QString linkDecoration =
        s.underlineNormalLinks ? QStringLiteral("underline") : QStringLiteral("none");
    // The reverse of the normal state, so a link under the pointer changes its underline either
    // way.
    const QString activeDecoration =
        s.underlineNormalLinks ? QStringLiteral("none") : QStringLiteral("underline");
    // Holds the closing brace too, so it has to be the last piece of a rule.
    const QString font = QStringLiteral("font-family: ") + s.font +
                         QStringLiteral("; font-size: ") + s.size + QStringLiteral("pt; color: ") +
                         s.text + QStringLiteral(";}");
    auto link = [](const char* selector, const QString& colour, const QString& decoration) {
        return QLatin1String(selector) + QStringLiteral(" {color: ") + colour +
               QStringLiteral("; text-decoration: ") + decoration + QStringLiteral(";}");
    };
    // Active and Hover follow Link and Visited because, of selectors with equal weight, the later
    // rule wins.
    return {
        QStringLiteral("Body {background-color: ") + s.background + QStringLiteral("; ") + font,
        QStringLiteral("Td {") + font,
        link("A:Link", s.link, linkDecoration),
        link("A:Visited", s.link, linkDecoration),
        link("A:Active", s.active, activeDecoration),
        link("A:Hover", s.active, activeDecoration),
    };
}

QString cssFileText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Pads each part to two hex digits: 0, 0, 128 gives #000080. An invalid colour has zero parts and
// gives #000000.
QString colourCode(const QColor& colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace wizard_fragments
