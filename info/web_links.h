#pragma once

#include <QString>
#include <QUrl>

// The project's own web and mail addresses, kept together in one place. They are placeholders
// under example.org until the project has real ones.
namespace web_links {

inline constexpr char kProgramPage[] = "http://www.example.org/tagwrighter/index.html";
inline constexpr char kMakerSite[] = "http://www.example.org/index.html";
inline constexpr char kAuthorMail[] = "author@example.org";
inline constexpr char kMakerHost[] = "www.example.org";
inline constexpr char kMakerMail[] = "info@example.org";

// The subject of the error-report mail, underscores and all.
QString errorReportSubject();

QUrl programPage();
QUrl makerSite();
// "mailto:" + the author's address.
QUrl mailToAuthor();
// "mailto:" + the author's address + "?subject=" + the subject, percent-encoded as UTF-8.
QUrl errorReport();
// The About window's links: "http://" + the host, "mailto:" + the maker's address.
QUrl makerHostPage();
QUrl mailToMaker();

} // namespace web_links
