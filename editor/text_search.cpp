/*
 * Finds and replaces plain text through the SearchTarget interface. A command takes its origin
 * from the current selection, walks the lines with findFrom, which tests each one with findInLine,
 * and selects the hit. That selection is the only state carried from one step to the next: it
 * marks where the following search starts and what a replace may overwrite.
 */
#include "editor/text_search.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Only the space character or a line end counts: in "foo, bar" the word foo is not whole, because
// a comma follows. The range must lie within the line.
bool boundedBySpaces(const QString& line, int start, int length) {
    const int end = start + length;
    return (start == 0 || line.at(start - 1) == QLatin1Char(' ')) &&
           (end == line.size() || line.at(end) == QLatin1Char(' '));
}

} // namespace

QString trimmedRight(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.left(end);
}

std::optional<int> findInLine(const QString& line, int column, const SearchOptions& options) {
    const QString& what = options.text;
    const int n = int(what.size());
    const int length = int(line.size());
    if (n == 0 || n > length)
        return std::nullopt;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.down) {
        for (int from = std::max(column, 0); from <= length - n;) {
            const int at = int(line.indexOf(what, from, cs));
            if (at < 0)
                break;
            if (!options.wholeWord || boundedBySpaces(line, at, n))
                return at;
            // Step on by one, not by the match length, so that no overlapping candidate is missed.
            // Whole word foo in "foobar foo": the hit at 0 is refused, the search resumes at 1 and
            // returns 7.
            from = at + 1;
        }
    } else {
        // lastIndexOf reads a negative start as counted from the end, so stop before it.
        for (int from = std::min(column, length) - n; from >= 0;) {
            // With column 7 and a three-letter text the first start tried is 4, so a match ends at
            // 7 at the latest.
            const int at = int(line.lastIndexOf(what, from, cs));
            if (at < 0)
                break;
            if (!options.wholeWord || boundedBySpaces(line, at, n))
                return at;
            from = at - 1;
        }
    }
    return std::nullopt;
}

std::optional<TextMatch> findFrom(const std::function<QString(int)>& lineAt, int lineCount,
                                  TextPosition origin, const SearchOptions& options) {
    if (options.text.isEmpty() || lineCount <= 0)
        return std::nullopt;
    const int step = options.down ? 1 : -1;
    int column = origin.column;
    for (int i = std::clamp(origin.line, 0, lineCount - 1); i >= 0 && i < lineCount; i += step) {
        const QString line = trimmedRight(lineAt(i));
        // An origin line outside the text was clamped, so that line too is searched from its edge
        // rather than from a column meant for another line.
        if (i != origin.line)
            column = options.down ? 0 : int(line.size());
        if (const auto at = findInLine(line, column, options))
            return TextMatch{i, *at, int(options.text.size())};
    }
    return std::nullopt;
}

TextPosition searchOrigin(const SearchTarget& target, bool down) {
    const TextPosition caret = target.caret();
    const TextPosition anchor = target.anchor();
    TextPosition origin = caret;
    // A selection from column 2 to 5 starts the search at 5 going down and at 2 going up,
    // whichever end holds the caret. Over several lines the caret alone decides.
    if (anchor.line == caret.line)
        origin.column =
            down ? std::max(caret.column, anchor.column) : std::min(caret.column, anchor.column);
    return origin;
}

bool findNext(SearchTarget& target, const SearchOptions& options) {
    const auto match = findFrom([&target](int i) { return target.line(i); }, target.lineCount(),
                                searchOrigin(target, options.down), options);
    if (!match) {
        target.clearSelection();
        return false;
    }
    target.select(*match, options.down);
    return true;
}

bool selectionIsMatch(const SearchTarget& target, const SearchOptions& options) {
    const TextPosition a = target.anchor();
    const TextPosition c = target.caret();
    if (a.line != c.line || a.column == c.column || options.text.isEmpty())
        return false;
    const int start = std::min(a.column, c.column);
    const int length = std::abs(a.column - c.column);
    if (length != options.text.size())
        return false;
    const QString line = trimmedRight(target.line(a.line));
    // A selection reaching into the trailing spaces cannot be a match, since the search does not
    // see them.
    if (start + length > line.size())
        return false;
    // The same test the search applies, at exactly the selected place.
    SearchOptions down = options;
    // Downwards the search returns the first start at or after the selection's, so equality means
    // a match right here, whatever direction the options ask for.
    down.down = true;
    const auto at = findInLine(line, start, down);
    return at && *at == start;
}

bool replaceNext(SearchTarget& target, const SearchOptions& options) {
    // Only a match is replaced: any other selection is left as it is and the search goes on.
    if (selectionIsMatch(target, options))
        target.replaceSelection(options.replacement, options.down);
    // The result tells whether a further match was selected, not whether something was replaced.
    return findNext(target, options);
}

int replaceAll(SearchTarget& target, const SearchOptions& options) {
    // Each search starts past the text just put in (down) or before it (up), so every match
    // lies in text not yet looked at: the loop replaces non-overlapping matches and ends.
    int count = 0;
    for (;;) {
        const auto match = findFrom([&target](int i) { return target.line(i); }, target.lineCount(),
                                    searchOrigin(target, options.down), options);
        if (!match)
            break;
        target.select(*match, options.down);
        target.replaceSelection(options.replacement, options.down);
        ++count;
    }
    target.clearSelection();
    return count;
}
