/*
 * Supplies the texts a new document starts from, as lists of lines without line ends; whoever
 * places them in the editor joins them. The two page templates take their lines from html_page.
 */
#include "documents/document_templates.h"

#include "editor/html_page.h"

namespace document_templates {

QStringList html() {
    return html_page::page();
}

// The page head is followed by seven fixed lines: a PHP block with three empty lines to type in,
// then the closing Body and Html tags.
QStringList php() {
    return html_page::head() + QStringList{QStringLiteral("<?php"),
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

// Joining this one-element list adds no line end, so the editor text is exactly one blank.
QStringList blank() {
    return {QStringLiteral(" ")};
}

} // namespace document_templates
