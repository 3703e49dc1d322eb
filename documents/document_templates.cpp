#include "documents/document_templates.h"

namespace document_templates {

namespace {

// Lines 1 to 7 are shared by the HTML and PHP pages.
QStringList pageHead() {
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

} // namespace

QStringList html() {
    return pageHead() + QStringList{QString(), QString(), QString(), QStringLiteral("</Body>"),
                                    QStringLiteral("</Html>")};
}

QStringList php() {
    return pageHead() + QStringList{QStringLiteral("<?php"),
                                    QString(),
                                    QString(),
                                    QString(),
                                    QStringLiteral("?>"),
                                    QStringLiteral("</Body>"),
                                    QStringLiteral("</Html>")};
}

QStringList css() {
    return {
        QStringLiteral("Body {font-family: verdana,tahoma,arial; font-size: 9pt; color: #000000;}"),
        QStringLiteral("Td {font-family: verdana,tahoma,arial; font-size: 9pt; color: #000000;}"),
        QStringLiteral("A:Link {color: #550000; text-decoration: underline;}"),
        QStringLiteral("A:Visited {color: #550000; text-decoration: underline;}"),
        QStringLiteral("A:Active {color: #550000; text-decoration: none;}"),
        QStringLiteral("A:Hover {color: #550000; text-decoration: none;}"),
    };
}

QStringList blank() {
    return {QStringLiteral(" ")};
}

} // namespace document_templates
