#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_ru" gathers the catalogues of every Qt module; "qtbase_ru" alone covers the widgets.
    for (const char* name : {"qt_ru", "qtbase_ru"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLatin1String(name), folder) && !translator->isEmpty() &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}
