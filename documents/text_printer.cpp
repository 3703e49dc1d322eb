/*
 * Paints the editor's text on a paged device, one text line per printed line. printEditor() has
 * Scintilla style the whole text, takes the page measures from printLayout(), then reads each line
 * as pairs of character and style byte and draws every stretch of equal style in one call.
 * styleLook() translates a Scintilla style into a Qt font and colour, and its results are cached
 * for the length of the print. Measures are taken against the device, so positions are in its
 * pixels.
 */
#include "documents/text_printer.h"

#include "editor/code_editor.h"

#include <QFontMetrics>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The font and colour Scintilla shows a style with, made fit for the device: a pixel-sized
// font keeps its size on screen rather than its pixel count on a 1200 dpi printer.
struct StyleLook {
    QFont font;
    QColor colour;
};

StyleLook styleLook(const CodeEditor& editor, int style) {
    QFont font = editor.font();
    char family[256] = {};
    if (editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                             static_cast<void*>(family)) > 0 &&
        family[0] != '\0')
        font.setFamily(QString::fromUtf8(family));
    // The size comes in hundredths of a point: 1050 is 10.5 pt. Without one, a pixel size is
    // converted through the screen's resolution, so 13 pixels at 96 dpi become 9.75 pt.
    const long size = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL,
                                           static_cast<unsigned long>(style));
    if (size > 0)
        font.setPointSizeF(size / 100.0);
    else if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / std::max(1, editor.logicalDpiY()));
    // QScintilla passes Qt's weight as a negative number, Scintilla's own weights are positive.
    const long weight = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT,
                                             static_cast<unsigned long>(style));
    font.setBold(std::labs(weight) >= 600);
    font.setItalic(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC,
                                        static_cast<unsigned long>(style)) != 0);
    // Scintilla keeps red in the lowest byte and blue in the third, so 0x800000 is navy, not dark
    // red.
    const long bgr = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE,
                                          static_cast<unsigned long>(style));
    return {font, QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff))};
}

// The characters of a run whose left edge lies inside the printable width.
int charactersStartingBefore(const QFontMetricsF& metrics, const QString& text, qreal room) {
    int low = 1, high = int(text.size()); // text.left(low - 1) always starts inside
    while (low < high) {
        // Rounding up matters: with low 1 and high 2, rounding down would give mid 1 and leave low
        // where it is forever. For five characters 10 wide and a room of 25, mid 3 starts at 20
        // and fits, mid 4 starts at 30 and does not, so the result is 3.
        const int mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid - 1)) < room)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace

// With a font height of 18, a pitch of 20 and a page of 98, this gives 80 / 20 + 1 = 5: the fifth
// line starts at 80 and ends exactly at 98. A page no taller than a line still counts as one.
int PrintLayout::linesPerPage() const {
    if (pitch <= 0 || fontHeight >= pageHeight)
        return 1;
    return (pageHeight - fontHeight) / pitch + 1;
}

PrintLayout printLayout(const CodeEditor& editor, const QPaintDevice& device) {
    PrintLayout layout;
    const StyleLook base = styleLook(editor, QsciScintillaBase::STYLE_DEFAULT);
    layout.fontHeight = QFontMetrics(base.font, &device).height();
    layout.pitch = layout.fontHeight + 2;
    layout.pageWidth = device.width();
    layout.pageHeight = device.height();
    return layout;
}

bool printEditor(CodeEditor& editor, QPagedPaintDevice& device) {
    // Scintilla styles lazily; colour the whole text before reading its styles.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const PrintLayout layout = printLayout(editor, device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The last character kept on a long line may start inside the page and reach past it; the clip
    // trims the overhang.
    painter.setClipRect(QRect(0, 0, layout.pageWidth, layout.pageHeight));

    QHash<int, StyleLook> looks;
    // The reference points into the hash and a later insertion may invalidate it, so it must be
    // used before the next call.
    auto lookFor = [&](int style) -> const StyleLook& {
        auto it = looks.find(style);
        if (it == looks.end())
            it = looks.insert(style, styleLook(editor, style));
        return *it;
    };
    // One ascent, from the default style, serves all runs, so that differing fonts on a line share
    // a baseline.
    const int ascent =
        QFontMetrics(lookFor(QsciScintillaBase::STYLE_DEFAULT).font, &device).ascent();
    const bool utf8 = editor.isUtf8();
    auto decode = [utf8](const QByteArray& bytes) {
        return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    };

    const long lineCount = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    std::vector<char> styled;
    int y = 0;
    for (long line = 0; line < lineCount; ++line) {
        // The test for y > 0 keeps a page shorter than one line from being left blank before its
        // first line is drawn.
        if (y > 0 && y + layout.fontHeight > layout.pageHeight) {
            device.newPage();
            y = 0;
        }
        const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                static_cast<unsigned long>(line));
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                              static_cast<unsigned long>(line));
        const long length = end - start;
        // Character and style byte for each position, and two closing zero bytes.
        styled.assign(std::size_t(2 * length + 2), '\0');
        if (length > 0)
            editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, start, end, styled.data());
        qreal x = 0;
        long i = 0;
        while (i < length && x < layout.pageWidth) {
            // Position i has its character at 2 * i and its style at 2 * i + 1. The cast keeps
            // styles above 127 from turning negative.
            const int style = static_cast<unsigned char>(styled[std::size_t(2 * i + 1)]);
            QByteArray bytes;
            while (i < length &&
                   static_cast<unsigned char>(styled[std::size_t(2 * i + 1)]) == style) {
                bytes += styled[std::size_t(2 * i)];
                ++i;
            }
            QString run = decode(bytes);
            const StyleLook& look = lookFor(style);
            const QFontMetricsF metrics(look.font, &device);
            // On a page 100 wide, a run of five characters 10 wide at x = 70 is cut to three,
            // starting at 70, 80 and 90. The width is then measured again, x becomes 100 and the
            // loop ends.
            qreal width = metrics.horizontalAdvance(run);
            if (x + width > layout.pageWidth) {
                // Cut, not wrapped: what starts past the right edge is not printed at all.
                run.truncate(charactersStartingBefore(metrics, run, layout.pageWidth - x));
                width = metrics.horizontalAdvance(run);
            }
            painter.setFont(look.font);
            painter.setPen(look.colour);
            painter.drawText(QPointF(x, y + ascent), run);
            x += width;
        }
        y += layout.pitch;
    }
    return painter.end();
}
