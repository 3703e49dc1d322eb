#pragma once

#include <QByteArrayView>

class QTextDocument;

// Groups deeper than this make the input "not RTF": the group stack stays small on any input.
inline constexpr int kRtfMaxGroupDepth = 1000;

// Replaces the content of `into` with the RTF document in `bytes` and returns true. Returns false,
// leaving `into` untouched, when the bytes are not RTF: they do not start with "{\rtf" after
// optional whitespace, the braces do not balance (the input ends inside a group), or groups nest
// deeper than kRtfMaxGroupDepth. 8-bit text is read as Windows-1251 whatever code page the header
// names. Loading is not an undoable step and leaves the document unmodified. Each loaded character
// format also carries an invisible per-format key (a user property) that keeps Qt's format table
// from comparing look-alike formats one by one; nothing reads or writes it.
bool readRtf(QByteArrayView bytes, QTextDocument& into);
