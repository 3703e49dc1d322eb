// The line colouring on arbitrary lines: no crash, and the runs cover every character of the
// line once, in order, without gaps (text no rule colours is a run of the plain style), in the
// styles the scheme has; the end state is one the scheme can be in. The UTF-8 form of the same
// line gives the same styles, character by character.
#include "core/cp1251.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/line_colourer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkRuns(const HighlightScheme& scheme, const std::vector<StyleRun>& runs, int length) {
    int at = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const StyleRun& r = runs[i];
        check(r.start == at && r.length > 0);
        check(i == 0 || runs[i - 1].style != r.style);
        check(r.style >= 0 && r.style < HighlightStyle::element(scheme.elementCount()));
        at += r.length;
    }
    check(at == length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HighlightSchemes schemes;
    static std::vector<StyleRun> runs;
    static std::vector<StyleRun> byteRuns;
    if (size < 2)
        return 0;
    // First byte: scheme, underlining; second: the start state, possibly one the scheme cannot
    // be in. The rest: lines split at LF, as Windows-1251 text.
    const HighlightScheme& scheme = schemes.at(data[0] % HighlightSchemes::kCount);
    const bool underline = (data[0] >> 3) & 1;
    LineState state = LineState::unpack(data[1] % 12);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = cp1251::decode(raw);
        const LineState end = colourLine(scheme, line, state, underline, runs);
        checkRuns(scheme, runs, int(line.size()));
        check(isReachableState(scheme, end));

        const QByteArray utf8 = line.toUtf8();
        const LineState byteEnd =
            colourLine(scheme, QByteArrayView(utf8), state, underline, byteRuns);
        checkRuns(scheme, byteRuns, int(utf8.size()));
        check(byteEnd == end && byteRuns.size() == runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            check(byteRuns[i].style == runs[i].style &&
                  byteRuns[i].start == line.left(runs[i].start).toUtf8().size());
        state = end;
    }
    return 0;
}
