#pragma once

// The Scintilla numbers the checks take in the main editor. The editor itself holds markers 20
// and 21 and indicator 31; folding takes markers 25-31. These stay clear of them and of the low
// numbers lexers and QScintilla hand out.
namespace check_marks {

constexpr int kErrorMarker = 22;       // a line the HTML check found an error on
constexpr int kWarningMarker = 23;     // a line with only warnings
constexpr int kMargin = 3;             // the symbol margin that shows those two markers
constexpr int kMarginWidth = 14;       // pixels, while a check has marked lines
constexpr int kSpellingIndicator = 28; // wavy red underline under unknown words

} // namespace check_marks
