#include "core/error_text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace error_text {

namespace {

struct Row {
    int errnum;
    const char* russian;
};

constexpr Row kRows[] = {
#include "core/error_texts_ru.inc"
};

// Inside a message the reason follows a colon or an opening parenthesis: a small letter.
QString asReason(const char* text) {
    QString s = QString::fromUtf8(text);
    if (!s.isEmpty())
        s[0] = s[0].toLower();
    return s;
}

} // namespace

QString systemError(int errnum) {
    for (const Row& row : kRows)
        if (row.errnum == errnum)
            return asReason(row.russian);
    return QString::fromLocal8Bit(std::strerror(errnum));
}

QString readable(const QString& libraryText) {
    for (const Row& row : kRows) {
        // Qt's file classes word a system error as qt_error_string() does: the C library's
        // text, or for a few errors Qt's own (translated when Qt's catalogue is loaded).
        if (libraryText == QString::fromLocal8Bit(std::strerror(row.errnum)) ||
            libraryText == qt_error_string(row.errnum))
            return asReason(row.russian);
    }
    return libraryText;
}

} // namespace error_text
