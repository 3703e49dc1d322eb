#pragma once

#include <QStringList>

// The HTML page of a new HTML template, line by line: the options window shows it as its first
// sample, and the PHP template shares its head.
namespace html_page {

// The lines up to and including the opening <Body ...>.
QStringList head();
// head(), three empty lines and the closing tags.
QStringList page();

} // namespace html_page
