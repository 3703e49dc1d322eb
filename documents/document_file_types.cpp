#include "documents/document_file_types.h"

#include <QCoreApplication>

namespace document_file_types {

namespace {

struct FileType {
    const char* label;
    const char* patterns;
};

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

} // namespace document_file_types
