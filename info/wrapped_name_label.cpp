/*
 * Breaks a name into lines at the largest font size that fits and paints those lines itself
 * instead of leaving it to QLabel. Setting the name or resizing the label runs fit, which stores
 * the lines, the font and the tool-tip; paintEvent only draws what fit stored. The text must
 * therefore change through setName, or the old lines stay until fit runs again.
 */
#include "info/wrapped_name_label.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The name's lines in `width` pixels: broken between words, and inside a word too wide alone.
QStringList wrap(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends, so it must be set before the text range is read
        // and before the next createLine.
        line.setLineWidth(width);
        // Trimming drops the space left at a break, which would otherwise push right-aligned text
        // off the edge.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

WrappedNameLabel::WrappedNameLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void WrappedNameLabel::setName(const QString& name) {
    setText(name);
    fit();
}

void WrappedNameLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void WrappedNameLabel::fit() {
    QFont f = font();
    const int width = contentsRect().width();
    const int height = contentsRect().height();
    for (int size = kLargest; size >= kSmallest; --size) {
        f.setPixelSize(size);
        m_lines = wrap(text(), f, width);
        // With a height of 30 and a line spacing of 13, three lines need 39 and the next smaller
        // size is tried. The smallest size is taken whether it fits or not.
        if (m_lines.size() * QFontMetrics(f).lineSpacing() <= height || size == kSmallest)
            break;
    }
    setFont(f);
    // At least one line is kept, even in an area lower than a line, so last() below has a line to
    // work on.
    const int room = std::max(1, height / QFontMetrics(f).lineSpacing());
    m_whole = m_lines.size() <= room;
    if (!m_whole) {
        m_lines = m_lines.mid(0, room);
        // The "…" is added before eliding because the last kept line may fit the width by itself,
        // and elidedText would then return it unmarked.
        m_lines.last() =
            QFontMetrics(f).elidedText(m_lines.last() + QStringLiteral("…"), Qt::ElideRight, width);
    }
    setToolTip(m_whole ? QString() : text());
    update();
}

void WrappedNameLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    QRect line = contentsRect();
    line.setHeight(fm.lineSpacing());
    for (const QString& text : m_lines) {
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, text);
        line.translate(0, fm.lineSpacing());
    }
}
