/*
 * Builds a repeatable test page of about a requested size by appending numbered copies of one
 * block of lines, converted to cp1251, until the byte count is reached. The text depends only on
 * the size asked for, so runs with equal sizes work on equal input.
 */
#pragma once

#include "core/cp1251.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A document as a site keeps them: markup with attributes, Russian text, script and style
// blocks, comments, indentation, and now and then a long minified line.
inline QByteArray realisticDocument(qsizetype bytes) {
    const QStringList block = {
        QStringLiteral("<!-- Раздел %1: новости и статьи -->"),
        QStringLiteral(
            "<div class=\"news-item\" id=\"item%1\" style=\"margin: 4px; color: #336699;\">"),
        QStringLiteral("    <h2><a href=\"http://www.example.ru/news/%1.html\" title=\"Подробнее\">"
                       "Заголовок новости номер %1</a></h2>"),
        QStringLiteral("    <p>Сегодня в нашем городе прошло событие №%1, о котором писали все "
                       "газеты &laquo;Вечерний город&raquo; и &nbsp;другие.</p>"),
        QStringLiteral(
            "    <table border=\"0\" cellpadding=\"2\"><tr><td>Цена:</td><td>%1 руб.</td>"
            "</tr></table>"),
        QStringLiteral("</div>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("    function show%1(id) {"),
        QStringLiteral("        var el = document.getElementById('item' + id); // элемент"),
        QStringLiteral(
            "        if (el != null && el.style.display == \"none\") { el.style.display = "
            "\"block\"; } else { return false; }"),
        QStringLiteral("        /* счётчик: %1 */ window.status = \"Готово\";"),
        QStringLiteral("    }"),
        QStringLiteral("</script>"),
        QStringLiteral(
            "<style>.news-item%1 { font-family: Verdana, Arial; font-size: 9pt; }</style>"),
        QString(),
    };
    // Forty statements joined without a line break, numbered 0 to 39, form one very long line.
    QString minified;
    for (int i = 0; i < 40; ++i)
        minified += QStringLiteral("var a%1=document.forms[0].elements[%1].value;if(a%1==''){"
                                   "alert('Заполните поле %1');return false;}")
                        .arg(i);

    QByteArray out;
    out.reserve(bytes + 4096);
    // Size is checked only between whole blocks, so the result ends after a complete block and
    // usually runs past `bytes`; zero or less gives an empty array.
    for (int n = 0; out.size() < bytes; ++n) {
        QString chunk;
        // Lines without %1 skip arg(), which would print a missing-argument warning for each; the
        // empty entry becomes a blank line.
        for (const QString& line : block)
            chunk +=
                (line.contains(QLatin1String("%1")) ? line.arg(n) : line) + QStringLiteral("\r\n");
        // True for n = 0, 50, 100, so even a one-block page has the long line.
        if (n % 50 == 0)
            chunk += minified + QStringLiteral("\r\n");
        out += cp1251::encode(chunk);
    }
    return out;
}
