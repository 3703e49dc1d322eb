/*
 * Counts how a byte stream ends its lines, and rewrites CR LF text to end its lines another way.
 * Counter takes the bytes piece by piece, carrying an undecided final CR over to the next feed(),
 * and its totals decide the dominant kind. toFileForm() works the other way, compacting the buffer
 * in place.
 */
#include "core/line_ends.h"

#include <QCoreApplication>

#include <cstring>

namespace line_ends {

QString name(LineEnd lineEnd) {
    switch (lineEnd) {
    case LineEnd::Lf:
        return QStringLiteral("LF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    case LineEnd::CrLf:
        break;
    }
    return QStringLiteral("CR LF");
}

void Counter::feed(QByteArrayView piece) {
    if (piece.isEmpty())
        return;
    const char* at = piece.data();
    const char* const end = at + piece.size();
    // A CR that ended the previous piece is settled by this piece's first byte: "a\r" then "\nb"
    // counts one CR LF, "a\r" then "b" one CR.
    if (m_pendingCr) {
        m_pendingCr = false;
        if (*at == '\n') {
            ++m_crLf;
            ++at;
        } else {
            ++m_cr;
        }
    }
    while (at < end) {
        // Most bytes are neither: jump between breaks.
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* stop = lf ? lf : end;
        for (const char* cr = at;
             (cr = static_cast<const char*>(std::memchr(cr, '\r', size_t(stop - cr)))) != nullptr;
             ++cr) {
            if (cr + 1 == end)
                m_pendingCr = true;
            else if (cr + 1 == lf)
                ; // counted with the LF below
            else
                ++m_cr;
        }
        if (!lf)
            break;
        // The bound check keeps lf[-1] inside the piece; a CR from the previous piece was already
        // settled above.
        if (lf > piece.data() && lf[-1] == '\r')
            ++m_crLf;
        else
            ++m_lf;
        at = lf + 1;
    }
    m_lastByte = end[-1];
}

qsizetype Counter::count(LineEnd kind) const {
    // A CR still waiting for its next byte counts as a lone CR, without ending the wait.
    const qsizetype pendingCr = m_pendingCr ? 1 : 0;
    switch (kind) {
    case LineEnd::Lf:
        return m_lf;
    case LineEnd::Cr:
        return m_cr + pendingCr;
    case LineEnd::CrLf:
        break;
    }
    return m_crLf;
}

LineEnd Counter::result() const {
    const qsizetype crLf = count(LineEnd::CrLf);
    const qsizetype lf = count(LineEnd::Lf);
    const qsizetype cr = count(LineEnd::Cr);
    // LF must beat CR LF outright but wins a tie with CR: 2 LF, 2 CR and 1 CR LF give LF.
    if (lf > crLf && lf >= cr)
        return LineEnd::Lf;
    if (cr > crLf && cr > lf)
        return LineEnd::Cr;
    return LineEnd::CrLf;
}

void toFileForm(QByteArray& bytes, LineEnd lineEnd, bool finalBreak) {
    if (!finalBreak && bytes.endsWith("\r\n"))
        bytes.chop(2);
    if (lineEnd == LineEnd::CrLf)
        return;
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // The first CR LF: everything before it stays where it is.
    const char* from = begin;
    // Null until a CR with a byte after it is found; from then on the write position, which never
    // passes from, as each pair shrinks to one byte.
    char* to = nullptr;
    while (from < end) {
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', size_t(end - from)));
        if (!cr || cr + 1 >= end) {
            if (to) {
                std::memmove(to, from, size_t(end - from));
                to += end - from;
            }
            break;
        }
        const qsizetype run = cr - from;
        if (!to)
            to = begin + (cr - begin);
        else {
            std::memmove(to, from, size_t(run));
            to += run;
        }
        if (cr[1] == '\n') {
            *to++ = lineEnd == LineEnd::Lf ? '\n' : '\r';
            from = cr + 2;
        } else {
            *to++ = '\r';
            from = cr + 1;
        }
    }
    if (to)
        bytes.truncate(to - begin);
}

} // namespace line_ends
