/*
 * Keeps one table of file types and derives from it the dialog labels, the filter strings and the
 * type of a given file name.
 */
#include "documents/document_file_types.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace document_file_types {

namespace {

struct FileType {
    const char* label;
    const char* patterns;
};

// A row's position plus one is its type number, which selectSchemeForFileType() also relies on, so
// moving a row changes what the numbers mean. Patterns are separated by single spaces, and the
// catch-all row has to stay last.
constexpr FileType kTypes[] = {
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "Web документы (*.html, *.htm)"), "*.html *.htm"},
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "PHP приложения (*.php )"), "*.php"},
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "Java приложения (*.js)"), "*.js"},
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "SQL докумены (*.sql)"), "*.sql"},
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "Документ стиля (*.css)"), "*.css"},
    {QT_TRANSLATE_NOOP("DocumentFileTypes", "Все файла (*.*)"), "*"},
};

} // namespace

QStringList labels() {
    QStringList result;
    for (const FileType& type : kTypes)
        result.append(QCoreApplication::translate("DocumentFileTypes", type.label));
    return result;
}

QStringList filters() {
    QStringList result;
    for (const FileType& type : kTypes)
        result.append(QCoreApplication::translate("DocumentFileTypes", type.label) +
                      QLatin1String(" (") + QLatin1String(type.patterns) + QLatin1Char(')'));
    return result;
}

int typeOfFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The last row is left out, since "*" matches everything and is the fallback below.
    // "INDEX.HTM" fits the second pattern of row 0 and gives 1; "page.phtml" fits none and gives
    // 6.
    for (int i = 0; i < int(std::size(kTypes)) - 1; ++i)
        for (const QString& pattern : QString::fromLatin1(kTypes[i].patterns).split(' '))
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive)
                    .match(name)
                    .hasMatch())
                return i + 1;
    return int(std::size(kTypes));
}

} // namespace document_file_types
