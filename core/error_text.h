#pragma once

#include <QString>

// Reasons of failed system and library calls as the user reads them inside a message: in
// Russian for the errors file and folder work meets, the library's own text only for rare ones.
namespace error_text {

// The reason for the C library's error number.
QString systemError(int errnum);

// A library's reason (Qt's file texts, the C library's) in Russian when it names one of those
// errors; any other text unchanged.
QString readable(const QString& libraryText);

} // namespace error_text
