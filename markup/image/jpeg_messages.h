#pragma once

#include <QString>

// The JPEG decoder's reasons in Russian: libjpeg's message codes grouped by what they mean to
// the user; libjpeg's own text stays for codes outside the groups.
namespace jpeg_messages {

// Not a libjpeg code: the file has more progressive scans than the reader decodes.
constexpr int kTooManyScans = -1;

QString text(int code, const QString& libraryText, int mostScans = 0);

} // namespace jpeg_messages
