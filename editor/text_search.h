#pragma once

#include <QString>

#include <functional>
#include <optional>

// The find and replace rules, free of widgets: the search walks line by line from the caret in
// one direction, never wraps, and looks at each line without its trailing spaces.

struct SearchOptions {
    QString text;        // what to find; empty finds nothing
    QString replacement; // what Replace puts in its place
    bool matchCase = false;
    bool wholeWord = false; // bounded by spaces or the ends of the (trimmed) line
    bool down = true;
};

struct TextPosition {
    int line = 0;
    int column = 0;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

struct TextMatch {
    int line = 0;
    int column = 0;
    int length = 0;
    TextPosition start() const { return {line, column}; }
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// The line without its trailing spaces.
QString trimmedRight(const QString& line);

// The match in one line nearest to `column` in the search direction: down, the first match
// starting at or after it; up, the last match ending at or before it.
std::optional<int> findInLine(const QString& line, int column, const SearchOptions& options);

// The first match from `origin` on, line by line in the search direction; each line is read once.
std::optional<TextMatch> findFrom(const std::function<QString(int)>& lineAt, int lineCount,
                                  TextPosition origin, const SearchOptions& options);

// What find and replace work on: the main editor, or a list of lines in the tests.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0; // without its line break
    virtual TextPosition caret() const = 0;
    virtual TextPosition anchor() const = 0; // the other end of the selection; caret when none
    // Selects the match with the caret at its end (caretAtEnd) or at its start.
    virtual void select(const TextMatch& match, bool caretAtEnd) = 0;
    virtual void clearSelection() = 0; // the caret stays
    // Replaces the selection; the caret goes to the end (caretAtEnd) or the start of the new text.
    virtual void replaceSelection(const QString& text, bool caretAtEnd) = 0;
};

// Where the next search starts: on the caret line, past the selection in the search direction.
TextPosition searchOrigin(const SearchTarget& target, bool down);

// Find next: selects the match and moves the caret to it (its end going down, its start going
// up). Without a match the selection is cleared and false returned; the caller tells the user.
bool findNext(SearchTarget& target, const SearchOptions& options);
// Whether the selection is exactly one match of the search text under the options.
bool selectionIsMatch(const SearchTarget& target, const SearchOptions& options);
// Replace: a selection that is a match is replaced, then the next match is searched.
bool replaceNext(SearchTarget& target, const SearchOptions& options);
// Replace all: every non-overlapping match from the search origin on, in the search direction.
// Returns the number of replacements.
int replaceAll(SearchTarget& target, const SearchOptions& options);
