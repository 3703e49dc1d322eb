/*
 * Builds the program's web and mail addresses as QUrl values from the constants in the header.
 * Mail links share one helper that sets scheme and path, and the error report adds its subject as
 * a query on top of that.
 */
#include "info/web_links.h"

#include <QUrlQuery>

namespace web_links {

QString errorReportSubject() {
    return QStringLiteral("Найдена_ошибка_в_Tagwrighter!");
}

QUrl programPage() {
    return QUrl(QLatin1String(kProgramPage));
}

QUrl makerSite() {
    return QUrl(QLatin1String(kMakerSite));
}

// Setting scheme and path separately leaves the URL without a host, which gives the
// "mailto:address" form with no slashes.
static QUrl mailTo(const char* address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QLatin1String(address));
    return url;
}

QUrl mailToAuthor() {
    return mailTo(kAuthorMail);
}

QUrl errorReport() {
    QUrl url = mailTo(kAuthorMail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), errorReportSubject());
    url.setQuery(query);
    return url;
}

QUrl makerHostPage() {
    return QUrl(QStringLiteral("http://") + QLatin1String(kMakerHost));
}

QUrl mailToMaker() {
    return mailTo(kMakerMail);
}

} // namespace web_links
