#include "scripts/rtf/rtf_writer.h"

#include "core/cp1251.h"
#include "scripts/rtf/rtf_common.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// A character format reduced to what the file holds: table indices, half points, flags.
struct OutChars {
    int font = -1;      // -1: no \f, the document's default font
    int halfPoints = 0; // 0: no \fs, the document's default size
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    int foreground = 0; // colour table index; 0: automatic
    int background = 0; // colour table index; 0: none
};

// Font names end at ';' in the table and the reader trims them, so the writer cleans them the
// same way: the name written is the name read back.
QString cleanFamily(const QString& family) {
    QString out;
    out.reserve(family.size());
    for (const QChar c : family)
        if (c.unicode() >= 0x20 && c != u';')
            out.append(c);
    return out.trimmed();
}

QString familyOf(const QTextCharFormat& f) {
    QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (family.isEmpty())
        family = f.property(QTextFormat::FontFamily).toString();
    return cleanFamily(family);
}

int halfPointsOf(const QTextCharFormat& f) {
    double points = 0;
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75; // pasted CSS px at 96 dpi
    if (!(points > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround(std::min(points * 2, 1e6))), 1,
                      kRtfMaxHalfPoints);
}

QTextCharFormat::UnderlineStyle underlineOf(const QTextCharFormat& f) {
    QTextCharFormat::UnderlineStyle style =
        f.hasProperty(QTextFormat::TextUnderlineStyle)
            ? f.underlineStyle()
            : (f.boolProperty(QTextFormat::FontUnderline) ? QTextCharFormat::SingleUnderline
                                                          : QTextCharFormat::NoUnderline);
    for (const RtfUnderlineWord& u : kRtfUnderlineWords)
        if (u.style == style)
            return style;
    return QTextCharFormat::NoUnderline; // the spell-check squiggle is not formatting
}

// A colour the format really paints with, or an invalid one.
QColor colorOf(const QTextCharFormat& f, QTextFormat::Property property) {
    if (!f.hasProperty(property))
        return QColor();
    const QBrush brush = f.brushProperty(property);
    if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
        return QColor();
    return QColor(brush.color().rgb());
}

int twips(double pixels) {
    if (!std::isfinite(pixels))
        return 0;
    const double t =
        std::clamp(pixels * kRtfTwipsPerPixel, double(-kRtfMaxTwips), double(kRtfMaxTwips));
    return static_cast<int>(std::lround(t));
}

const char* underlineWord(QTextCharFormat::UnderlineStyle style) {
    for (const RtfUnderlineWord& u : kRtfUnderlineWords)
        if (u.style == style)
            return u.word;
    return "ul";
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}
    QByteArray write();

private:
    void collect(const QTextCharFormat& f);
    OutChars outChars(const QTextCharFormat& f) const;
    void setChars(const OutChars& want);
    void paragraph(const QTextBlock& block);
    void word(const char* w);
    void word(const char* w, int n);
    void text(QStringView s);
    void hex(unsigned char b);

    const QTextDocument& m_doc;
    QByteArray m_out;
    bool m_needSpace = false; // the last control word still needs its delimiting space
    OutChars m_cur;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
};

void Writer::collect(const QTextCharFormat& f) {
    if (const QString family = familyOf(f); !family.isEmpty() && !m_fontIndex.contains(family)) {
        m_fontIndex.insert(family, int(m_fonts.size()));
        m_fonts.append(family);
    }
    for (const auto property : {QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush}) {
        const QColor c = colorOf(f, property);
        if (c.isValid() && !m_colorIndex.contains(c.rgb())) {
            m_colors.append(c.rgb());
            m_colorIndex.insert(c.rgb(), int(m_colors.size())); // index 0 is "automatic"
        }
    }
}

OutChars Writer::outChars(const QTextCharFormat& f) const {
    OutChars c;
    if (const QString family = familyOf(f); !family.isEmpty())
        c.font = m_fontIndex.value(family);
    c.halfPoints = halfPointsOf(f);
    c.bold = f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium;
    c.italic = f.fontItalic();
    c.strike = f.fontStrikeOut();
    c.underline = underlineOf(f);
    const auto valign = f.verticalAlignment();
    if (valign == QTextCharFormat::AlignSuperScript || valign == QTextCharFormat::AlignSubScript)
        c.valign = valign;
    if (const QColor fg = colorOf(f, QTextFormat::ForegroundBrush); fg.isValid())
        c.foreground = m_colorIndex.value(fg.rgb());
    if (const QColor bg = colorOf(f, QTextFormat::BackgroundBrush); bg.isValid())
        c.background = m_colorIndex.value(bg.rgb());
    return c;
}

// Writes only what changes. Going back to the default font or size has no word of its own, so
// that takes \plain and everything still set is written again.
void Writer::setChars(const OutChars& want) {
    if ((m_cur.font >= 0 && want.font < 0) || (m_cur.halfPoints > 0 && want.halfPoints == 0)) {
        word("plain");
        m_cur = OutChars{};
    }
    if (want.font != m_cur.font)
        word("f", want.font);
    if (want.halfPoints != m_cur.halfPoints)
        word("fs", want.halfPoints);
    if (want.bold != m_cur.bold)
        want.bold ? word("b") : word("b", 0);
    if (want.italic != m_cur.italic)
        want.italic ? word("i") : word("i", 0);
    if (want.underline != m_cur.underline)
        want.underline == QTextCharFormat::NoUnderline ? word("ulnone")
                                                       : word(underlineWord(want.underline));
    if (want.strike != m_cur.strike)
        want.strike ? word("strike") : word("strike", 0);
    if (want.valign != m_cur.valign)
        word(want.valign == QTextCharFormat::AlignSuperScript ? "super"
             : want.valign == QTextCharFormat::AlignSubScript ? "sub"
                                                              : "nosupersub");
    if (want.foreground != m_cur.foreground)
        word("cf", want.foreground);
    if (want.background != m_cur.background)
        word("highlight", want.background);
    m_cur = want;
}

void Writer::paragraph(const QTextBlock& block) {
    word("pard");
    const QTextBlockFormat f = block.blockFormat();
    if (f.hasProperty(QTextFormat::BlockAlignment)) {
        const Qt::Alignment a = f.alignment();
        word(a & Qt::AlignHCenter   ? "qc"
             : a & Qt::AlignJustify ? "qj"
             : a & Qt::AlignRight   ? "qr"
                                    : "ql");
    }
    const std::pair<const char*, double> margins[] = {
        {"li", f.leftMargin()}, {"ri", f.rightMargin()},  {"fi", f.textIndent()},
        {"sb", f.topMargin()},  {"sa", f.bottomMargin()},
    };
    for (const auto& [w, pixels] : margins)
        if (const int t = twips(pixels); t != 0)
            word(w, t);

    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat())
            continue; // the object character means nothing without its picture
        setChars(outChars(format));
        text(fragment.text());
        any = true;
    }
    // An empty paragraph keeps its mark's format: that is what gives an empty line its height.
    if (!any)
        setChars(outChars(block.charFormat()));
}

void Writer::word(const char* w) {
    m_out += '\\';
    m_out += w;
    m_needSpace = true;
}

void Writer::word(const char* w, int n) {
    word(w);
    m_out += QByteArray::number(n);
}

void Writer::hex(unsigned char b) {
    static const char digits[] = "0123456789abcdef";
    m_out += "\\'";
    m_out += digits[b >> 4];
    m_out += digits[b & 0xF];
    m_needSpace = false;
}

void Writer::text(QStringView s) {
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            m_out += '\\';
            m_out += char(c);
            m_needSpace = false;
        } else if (c == '\t') {
            word("tab");
        } else if (c == 0x2028) {
            word("line");
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            // frame markers of the document's own structure, not text
        } else if (c < 0x20 || c == 0x7F) {
            hex(static_cast<unsigned char>(c));
        } else if (c < 0x80) {
            if (m_needSpace)
                m_out += ' ';
            m_out += char(c);
            m_needSpace = false;
        } else if (cp1251::isRepresentable(ch)) {
            hex(static_cast<unsigned char>(cp1251::encode(QStringView(&ch, 1)).at(0)));
        } else {
            // \u takes a signed 16-bit number; \uc1 in the header says one '?' stands in.
            m_out += "\\u";
            m_out += QByteArray::number(static_cast<qint16>(c));
            m_out += '?';
            m_needSpace = false;
        }
    }
}

QByteArray Writer::write() {
    // The tables hold exactly the formats paragraph() writes, in the order it writes them, so
    // that the file read back and written again is the same file.
    for (QTextBlock b = m_doc.begin(); b != m_doc.end(); b = b.next()) {
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (const QTextCharFormat f = it.fragment().charFormat(); !f.isImageFormat()) {
                collect(f);
                any = true;
            }
        }
        if (!any)
            collect(b.charFormat());
    }

    m_out += "{\\rtf1\\ansi\\ansicpg1251\\uc1";
    m_out += "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += '{';
        word("f", int(i));
        word("fnil");
        word("fcharset", 204); // Cyrillic: the \'hh bytes are Windows-1251
        text(m_fonts[i]);
        m_out += ";}";
        m_needSpace = false;
    }
    m_out += "}{\\colortbl;";
    for (const QRgb c : m_colors)
        m_out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                 "\\blue" + QByteArray::number(qBlue(c)) + ';';
    m_out += "}\r\n";
    m_needSpace = false;

    bool first = true;
    for (QTextBlock b = m_doc.begin(); b != m_doc.end(); b = b.next()) {
        if (!first) {
            word("par");
            m_out += "\r\n"; // delimits the word; line breaks in RTF source are not text
            m_needSpace = false;
        }
        first = false;
        paragraph(b);
    }
    m_out += "}";
    return m_out;
}

} // namespace

QByteArray writeRtf(const QTextDocument& doc) {
    return Writer(doc).write();
}
