#include "core/rem_space.h"

#include "Strings.h"

QString remSpace(const QString& line) {
    TwWide in = twWideAlloc(reinterpret_cast<const char16_t*>(line.utf16()), uint32_t(line.size()));
    TwWide out = RemSpace(in);
    twWideFree(in);
    const QString result =
        QString(reinterpret_cast<const QChar*>(out), qsizetype(twWideLength(out)));
    twWideFree(out);
    return result;
}
