#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How a document's file ends its lines. Inside the editor every line break is CR LF; the file
// layer detects the file's own convention at load and writes it back, so that a file opened and
// saved unchanged keeps its bytes.
namespace line_ends {

enum class LineEnd { CrLf, Lf, Cr };

// "CR LF", "LF", "CR".
QString name(LineEnd lineEnd);

// Counts the line breaks of a file fed in pieces (a CR LF split between pieces counts once).
class Counter {
public:
    void feed(QByteArrayView piece);
    // The most frequent kind; CR LF when there is no line break or on a tie with it.
    LineEnd result() const;
    // Whether the last byte fed ends a line (a file without one keeps it that way).
    bool endsWithBreak() const { return m_lastByte == '\r' || m_lastByte == '\n'; }
    qsizetype count(LineEnd kind) const;

private:
    qsizetype m_crLf = 0;
    qsizetype m_lf = 0;
    qsizetype m_cr = 0;
    bool m_pendingCr = false;
    char m_lastByte = 0;
};

// A document's bytes as the editor's form gives them (every line followed by CR LF, the last
// one included) as the file is written: CR LF pairs become lineEnd, and the last line's break is
// dropped unless finalBreak. Works on Windows-1251 and UTF-8 alike (no multi-byte sequence holds
// CR or LF). In place: the result is never longer.
void toFileForm(QByteArray& bytes, LineEnd lineEnd, bool finalBreak);

} // namespace line_ends
