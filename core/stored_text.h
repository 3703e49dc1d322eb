#pragma once

#include <QString>
#include <QStringView>

// Text for the program's Windows-1251 files (Setting.ini values, the journal, the histories) that
// reads back exactly even where it holds characters the code page lacks (a path such as
// "café.html"): each such character is written as its UTF-8 bytes in %XX form (upper-case hex),
// and a '%' that would otherwise read back as such a form is written as "%25". Text that
// Windows-1251 can hold and that has no such forms (every plain path) is written unchanged.
namespace stored_text {

QString encode(QStringView text);
QString decode(QStringView stored);

} // namespace stored_text
