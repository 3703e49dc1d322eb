/*
 * Builds the fixed markup of a blank HTML page as a list with one string per line and no line ends
 * in them; page() extends head(), so a change to the opening lines shows in both.
 */
#include "editor/html_page.h"

namespace html_page {

QStringList head() {
    return {
        QStringLiteral("<Html>"),
        QStringLiteral("<Head>"),
        QStringLiteral(" <Title></Title>"),
        QStringLiteral(" <Meta Http-equiv=\"Content-Type\" Content=\"text/html; "
                       "Charset=windows-1251\">"),
        QStringLiteral(" <Link Rel=\"StyleSheet\" Type=\"text/css\" Href=\"style.css\">"),
        QStringLiteral("</Head>"),
        QStringLiteral("<Body LeftMargin=\"5\" TopMargin=\"5\" RightMargin=\"5\" "
                       "BottomMargin=\"5\" BgColor=\"#ffffff\">"),
    };
}

QStringList page() {
    return head() + QStringList{QString(), QString(), QString(), QStringLiteral("</Body>"),
                                QStringLiteral("</Html>")};
}

} // namespace html_page
