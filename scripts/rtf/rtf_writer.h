#pragma once

#include <QByteArray>

class QTextDocument;

// The whole document as RTF 1 in Windows-1251 (\ansicpg1251): font and colour tables built from
// the character formats, one \par between paragraphs, alignment, paragraph spacing and indents,
// and the character formats readRtf understands. Characters outside 7-bit ASCII are \'hh when
// Windows-1251 has them and \uN? otherwise, so every character survives; the output is ASCII.
QByteArray writeRtf(const QTextDocument& doc);
