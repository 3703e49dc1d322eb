#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251 as a table over all 256 bytes, both ways, so that any file decoded and encoded
// again is byte-for-byte the same (the one unassigned byte 0x98 maps to U+0098 and back).
namespace cp1251 {

QString decode(QByteArrayView bytes);

// Characters outside the code page become '?'; *lossless (when given) tells whether any did.
QByteArray encode(QStringView text, bool* lossless = nullptr);

bool isRepresentable(QChar c);

// Characters outside the code page become HTML numeric character references "&#N;" (N the
// Unicode code point, surrogate pairs combined), so that what the editor shows is what is saved.
QString toCharacterReferences(QStringView text);

} // namespace cp1251
