#pragma once

#include "editor/editor_text.h"

#include <QString>
#include <QStringView>

// The text arithmetic of the insertion procedures, free of any widget: each function takes the
// whole editor text (every line followed by CR LF) and character offsets as the editor counts
// them, and returns the new whole text.
namespace insertion_text {

// The text as the editor will hold it once written: CR LF, lone CR and lone LF all become CR LF,
// each tab four spaces, characters outside Windows-1251 "&#N;" (unless the editor holds any
// character: a UTF-8 document). Offsets computed on this form match the editor's offsets after
// the write.
QString editorForm(QStringView text);
QString editorForm(QStringView text, editor_text::Characters characters);
// Only the characters' part of the form: what the editor holds for a character.
QString characterForm(QStringView text, editor_text::Characters characters);

// The editor counts characters, a pair of surrogates as one; a UTF-8 document may hold such pairs
// (a Windows-1251 one holds "&#N;" instead, so there the counts are the string's own). The index in
// the text of the character at `offset` (clamped to the text), and how many characters a text
// holds.
int indexOfCharacter(QStringView text, int offset, editor_text::Characters characters);
int characterCount(QStringView text, editor_text::Characters characters);

// Each takes the text by value and edits it in place, so that a caller passing the editor's
// freshly read text pays for no second copy of a large document.
// `opening` before offset p and `closing` after the n characters from p.
QString wrapped(QString text, int p, int n, QStringView opening, QStringView closing);
// `insert` put in at offset p.
QString inserted(QString text, int p, QStringView insert);
// The n characters from p replaced by `replacement`.
QString replaced(QString text, int p, int n, QStringView replacement);

// Offset of the first character of line `line` (0-based; lines end with CR LF). A line past the
// last one gives the text's length.
int lineStart(QStringView text, int line);

// The caret column after a wrap: with a selection the old column + the opening's length + S,
// without one the old column + N.
constexpr int wrapCaretColumn(int column, bool hadSelection, int openingLength,
                              int stepWithSelection, int stepWithoutSelection) {
    return hadSelection ? column + openingLength + stepWithSelection
                        : column + stepWithoutSelection;
}

// "#RRGGBB", upper-case hexadecimal digits, red first.
QString htmlColour(int red, int green, int blue);

} // namespace insertion_text
