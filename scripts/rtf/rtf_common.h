#pragma once

#include <QTextCharFormat>

#include <array>

// Limits and tables shared by the reader and the writer, so that whatever the writer produces
// reads back as itself.

// Font sizes in half points: beyond this a size is a corrupt file, not a choice.
inline constexpr int kRtfMaxHalfPoints = 3276;
// Paragraph indents and spacing in twips (1/20 pt): 22 inches either way.
inline constexpr int kRtfMaxTwips = 31680;
// QTextDocument measures margins in pixels at 96 dpi: 1 px = 0.75 pt = 15 twips.
inline constexpr double kRtfTwipsPerPixel = 15.0;

struct RtfUnderlineWord {
    const char* word;
    QTextCharFormat::UnderlineStyle style;
};

inline constexpr std::array<RtfUnderlineWord, 6> kRtfUnderlineWords = {{
    {"ul", QTextCharFormat::SingleUnderline},
    {"uld", QTextCharFormat::DotLine},
    {"uldash", QTextCharFormat::DashUnderline},
    {"uldashd", QTextCharFormat::DashDotLine},
    {"uldashdd", QTextCharFormat::DashDotDotLine},
    {"ulwave", QTextCharFormat::WaveUnderline},
}};
