#include "scripts/rtf/rtf_reader.h"

#include "scripts/rtf/rtf_common.h"
#include "strings/cp1251_table.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

// Character properties as the control words leave them. Fonts and colours stay table numbers
// until the document is built, so a table written after the text still applies.
struct CharProps {
    int font = -1;      // -1: the document's default font
    int halfPoints = 0; // 0: the document's default size
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    int foreground = -1; // colour table index; -1: automatic
    int background = 0;  // colour table index; 0: none, as \highlight0 means
    bool operator==(const CharProps&) const = default;
};

// Keep the fields in step with CharProps: one left out here would make formats that differ only in
// it collide in the map used by keyedFormat().
size_t qHash(const CharProps& c, size_t seed = 0) {
    return qHashMulti(seed, c.font, c.halfPoints, c.bold, c.italic, c.strike, int(c.underline),
                      int(c.valign), c.foreground, c.background);
}

// Qt hashes a format's string-list properties by type name only, so formats that differ only in
// font family (or in colours whose values add up alike) collide in the document's format table,
// and every insertion compares the colliding ones one by one: a file with thousands of fonts
// would load in quadratic time. A distinct key per distinct format keeps their hashes apart.
constexpr int kFormatKeyProperty = QTextFormat::UserProperty + 0x5254;

struct ParaProps {
    int alignment = 0; // Qt::Alignment bits; 0: not set
    int left = 0;      // indents and spacing in twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    bool operator==(const ParaProps&) const = default;
};

// Where addChar() sends text. Child groups inherit it, so groups nested in a font table or a
// skipped destination need no marking of their own.
enum class Destination { Text, FontTable, ColorTable, Skip };

// RTF scopes every property to the group, so a group's state is a copy of its parent's.
struct GroupState {
    CharProps chars;
    ParaProps para;
    Destination dest = Destination::Text;
    int uc = 1; // characters that stand in for each \uN
};

struct Run {
    QString text;
    CharProps chars;
};

// para and mark are overwritten by each character and by the paragraph break, so the values in
// force at the end win: "\ql A\qr\par" gives a right-aligned paragraph.
struct Paragraph {
    QList<Run> runs;
    ParaProps para;
    CharProps mark; // the paragraph mark's own format: what an empty paragraph shows
};

enum class Kind {
    FontTable,
    ColorTable,
    SkipDestination,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Binary,
    Paragraph,
    Character,
    ParagraphDefaults,
    Alignment,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Font,
    FontSize,
    Foreground,
    Background,
    VerticalAlignment,
    Red,
    Green,
    Blue,
};

struct WordInfo {
    Kind kind;
    int value = 0; // the character, alignment, underline or vertical alignment the word stands for
};

// Built on the first call and then shared. Lookup is case-sensitive, and controlWord() ignores a
// word that is not listed while the text around it is still read.
const QHash<QByteArray, WordInfo>& words() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        t.insert("fonttbl", {Kind::FontTable});
        t.insert("colortbl", {Kind::ColorTable});
        // Destinations whose content is not notebook text.
        for (const char* w : {"stylesheet",
                              "info",
                              "pict",
                              "object",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "fldinst",
                              "listtable",
                              "revtbl",
                              "rsidtbl",
                              "filetbl",
                              "xmlnstbl",
                              "themedata",
                              "datastore",
                              "pgdsctbl",
                              "nonshppict",
                              "shprslt",
                              "generator",
                              "private",
                              "template",
                              "userprops",
                              "docvar",
                              "xe",
                              "tc",
                              "txe",
                              "latentstyles",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "bkmkstart",
                              "bkmkend",
                              "listoverridetable",
                              "colorschememapping"})
            t.insert(w, {Kind::SkipDestination});
        t.insert("deff", {Kind::DefaultFont});
        t.insert("uc", {Kind::UnicodeSkip});
        t.insert("u", {Kind::Unicode});
        t.insert("bin", {Kind::Binary});
        for (const char* w : {"par", "sect", "page", "row", "nestrow"})
            t.insert(w, {Kind::Paragraph});
        // Table cells have no counterpart in the notebook; a TAB keeps their text apart.
        t.insert("tab", {Kind::Character, '\t'});
        t.insert("cell", {Kind::Character, '\t'});
        t.insert("nestcell", {Kind::Character, '\t'});
        // 0x2028 is Unicode's line separator, which Qt shows as a line break within the same
        // block, so \line does not start a paragraph.
        t.insert("line", {Kind::Character, 0x2028});
        t.insert("emdash", {Kind::Character, 0x2014});
        t.insert("endash", {Kind::Character, 0x2013});
        t.insert("emspace", {Kind::Character, 0x2003});
        t.insert("enspace", {Kind::Character, 0x2002});
        t.insert("qmspace", {Kind::Character, 0x2005});
        t.insert("bullet", {Kind::Character, 0x2022});
        t.insert("lquote", {Kind::Character, 0x2018});
        t.insert("rquote", {Kind::Character, 0x2019});
        t.insert("ldblquote", {Kind::Character, 0x201C});
        t.insert("rdblquote", {Kind::Character, 0x201D});
        t.insert("zwj", {Kind::Character, 0x200D});
        t.insert("zwnj", {Kind::Character, 0x200C});
        t.insert("pard", {Kind::ParagraphDefaults});
        t.insert("ql", {Kind::Alignment, Qt::AlignLeft});
        t.insert("qc", {Kind::Alignment, Qt::AlignHCenter});
        t.insert("qr", {Kind::Alignment, Qt::AlignRight});
        t.insert("qj", {Kind::Alignment, Qt::AlignJustify});
        t.insert("li", {Kind::LeftIndent});
        t.insert("ri", {Kind::RightIndent});
        t.insert("fi", {Kind::FirstIndent});
        t.insert("sb", {Kind::SpaceBefore});
        t.insert("sa", {Kind::SpaceAfter});
        t.insert("plain", {Kind::Plain});
        t.insert("b", {Kind::Bold});
        t.insert("i", {Kind::Italic});
        for (const RtfUnderlineWord& u : kRtfUnderlineWords)
            t.insert(u.word, {Kind::Underline, u.style});
        // Styles the document cannot draw read as the nearest one it can.
        for (const char* w : {"uldb", "ulw", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                              "ulldash", "ulthldash"})
            t.insert(w, {Kind::Underline, QTextCharFormat::SingleUnderline});
        t.insert("ulhwave", {Kind::Underline, QTextCharFormat::WaveUnderline});
        t.insert("ululdbwave", {Kind::Underline, QTextCharFormat::WaveUnderline});
        t.insert("ulnone", {Kind::UnderlineNone});
        t.insert("strike", {Kind::Strike});
        t.insert("striked", {Kind::Strike});
        t.insert("f", {Kind::Font});
        t.insert("fs", {Kind::FontSize});
        t.insert("cf", {Kind::Foreground});
        t.insert("cb", {Kind::Background});
        t.insert("highlight", {Kind::Background});
        t.insert("chcbpat", {Kind::Background});
        t.insert("super", {Kind::VerticalAlignment, QTextCharFormat::AlignSuperScript});
        t.insert("sub", {Kind::VerticalAlignment, QTextCharFormat::AlignSubScript});
        t.insert("nosupersub", {Kind::VerticalAlignment, QTextCharFormat::AlignNormal});
        t.insert("red", {Kind::Red});
        t.insert("green", {Kind::Green});
        t.insert("blue", {Kind::Blue});
        return t;
    }();
    return table;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One pass over the bytes, each byte looked at a bounded number of times, into paragraphs of
// runs; the document is only touched once the whole input has proved to be RTF.
class Parser {
public:
    // Keeps a view, not a copy: the bytes must outlive the parser.
    explicit Parser(QByteArrayView in) : m_in(in) {}

    bool parse();
    void build(QTextDocument& doc) const;

private:
    // Needs an open group. parse() ensures one: the input must start with '{', and parsing stops
    // as soon as the outermost group closes.
    GroupState& cur() { return m_stack.last(); }
    bool openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char c);
    void apply(const WordInfo& info, bool hasParam, int param);
    void binary(int length);
    void literalByte(unsigned char b);
    void escapedByte(unsigned char b);
    void unit(char16_t u);
    void addChar(char16_t c);
    void paragraphBreak();
    void commitFont();
    void commitColor();
    QTextCharFormat charFormat(const CharProps& c) const;
    const QTextCharFormat& keyedFormat(const CharProps& c,
                                       QHash<CharProps, QTextCharFormat>& made) const;
    QColor color(int index) const;

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QList<GroupState> m_stack;
    int m_skip = 0; // stand-in characters still to drop after \uN
    // Set by \deff and restored by \plain; -1 matches no font table entry.
    int m_defaultFont = -1;

    // Starts with one empty paragraph, so last() is valid throughout the parse.
    QList<Paragraph> m_paras{Paragraph{}};
    QHash<int, QString> m_fonts;
    // The position in the list is the index used by \cf and \cb; an invalid QColor marks an
    // automatic entry.
    QList<QColor> m_colors;

    int m_fontId = -1; // the font table entry being read
    QString m_fontName;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSet = false;
};

// Returns true once the outermost group has closed, and false when the header is missing, groups
// nest too deeply or the input ends early. Run it once per parser, since neither the position nor
// the gathered content is reset.
bool Parser::parse() {
    const qsizetype n = m_in.size();
    while (m_pos < n && (m_in[m_pos] == ' ' || m_in[m_pos] == '\t' || m_in[m_pos] == '\r' ||
                         m_in[m_pos] == '\n' || m_in[m_pos] == '\f' || m_in[m_pos] == '\v'))
        ++m_pos;
    // Empty or all-blank input gives an empty slice here and fails the test. The header is not
    // consumed: the loop reads it as an ordinary group with an unlisted word.
    if (!m_in.sliced(m_pos).startsWith("{\\rtf"))
        return false;
    while (m_pos < n) {
        const char c = m_in[m_pos++];
        switch (c) {
        case '{':
            if (!openGroup())
                return false;
            break;
        case '}':
            closeGroup();
            // Whatever follows the document's own group is not part of it.
            if (m_stack.isEmpty())
                return true;
            break;
        case '\\':
            controlWord();
            break;
        case '\r':
        case '\n':
            break; // line breaks in RTF source are not text
        default:
            literalByte(static_cast<unsigned char>(c));
            break;
        }
    }
    return false; // the input ended inside a group
}

// Pushes a copy of the current state, or a default one for the outermost group. The limit bounds
// the stack on deeply nested input, and going past it fails the whole parse.
bool Parser::openGroup() {
    if (m_stack.size() >= kRtfMaxGroupDepth)
        return false;
    m_stack.append(m_stack.isEmpty() ? GroupState{} : m_stack.last());
    m_skip = 0;
    return true;
}

// Removing the top state brings back the parent's properties: in "{\b A}B" only A is bold.
// Whatever is needed from the closing group must be read before removeLast().
void Parser::closeGroup() {
    if (cur().dest == Destination::FontTable)
        commitFont(); // an entry may lack its closing ';'
    // A last paragraph without characters has not passed through addChar() or paragraphBreak(), so
    // it takes its format here. In "{\rtf1 A\par\qc}" the empty second paragraph becomes centred.
    if (m_stack.size() == 1 && m_paras.last().runs.isEmpty()) {
        m_paras.last().para = cur().para;
        m_paras.last().mark = cur().chars;
    }
    m_stack.removeLast();
    m_skip = 0;
}

// Entered with m_pos just past the backslash. Reads a name, an optional signed number and one
// optional space: "\li-720 x" gives li and -720 and leaves x as text.
void Parser::controlWord() {
    const qsizetype n = m_in.size();
    if (m_pos >= n)
        return; // a backslash at the very end: the open group fails the parse anyway
    if (!isLetter(m_in[m_pos])) {
        controlSymbol(m_in[m_pos++]);
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < n && isLetter(m_in[m_pos]))
        ++m_pos;
    const QByteArrayView name = m_in.sliced(start, m_pos - start);

    bool hasParam = false;
    int param = 0;
    bool negative = false;
    // A minus counts only when a digit follows; otherwise it stays in the input as text.
    if (m_pos + 1 < n && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < n && isDigit(m_in[m_pos])) {
        hasParam = true;
        qint64 value = 0;
        // Saturate rather than overflow; every digit is still consumed.
        for (; m_pos < n && isDigit(m_in[m_pos]); ++m_pos)
            if (value <= INT_MAX)
                value = value * 10 + (m_in[m_pos] - '0');
        value = std::min<qint64>(value, INT_MAX);
        param = static_cast<int>(negative ? -value : value);
    }
    if (m_pos < n && m_in[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the word

    const auto it = words().constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (it != words().cend() && it->kind == Kind::Binary) {
        binary(param); // binary data must be stepped over even when it is a stand-in
        return;
    }
    if (m_skip > 0) {
        --m_skip; // a control word stands in as one character
        return;
    }
    if (it != words().cend())
        apply(*it, hasParam, param);
}

void Parser::controlSymbol(char c) {
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        for (; digits < 2 && m_pos < m_in.size(); ++digits, ++m_pos) {
            const int h = hexValue(m_in[m_pos]);
            if (h < 0)
                break;
            value = value * 16 + h;
        }
        if (digits == 0)
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        escapedByte(static_cast<unsigned char>(value));
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        addChar(static_cast<char16_t>(c));
        break;
    case '~':
        addChar(0x00A0); // no-break space
        break;
    case '-':
        addChar(0x00AD); // soft hyphen
        break;
    case '_':
        addChar(0x2011); // non-breaking hyphen
        break;
    case '*':
        // The group is a destination a reader may ignore; none of them holds notebook text.
        cur().dest = Destination::Skip;
        break;
    // A backslash before a line end acts as \par. With CR LF the LF is left for parse(), which
    // ignores it, so only one paragraph ends.
    case '\r':
    case '\n':
        paragraphBreak();
        break;
    default:
        break;
    }
}

// Carries out one control word on the innermost group's state, so property changes end with that
// group. param is 0 when the word has no number, so a bare \li means no indent.
void Parser::apply(const WordInfo& info, bool hasParam, int param) {
    GroupState& s = cur();
    const bool on = !hasParam || param != 0;
    switch (info.kind) {
    case Kind::FontTable:
        s.dest = Destination::FontTable;
        // No entry is open yet, so text before the first \f is not stored as a name.
        m_fontId = -1;
        m_fontName.clear();
        break;
    case Kind::ColorTable:
        s.dest = Destination::ColorTable;
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
        break;
    case Kind::SkipDestination:
        s.dest = Destination::Skip;
        break;
    case Kind::DefaultFont:
        m_defaultFont = param;
        s.chars.font = param;
        break;
    case Kind::UnicodeSkip:
        s.uc = std::clamp(param, 0, 255);
        break;
    case Kind::Unicode:
        // Without a number there is no character to add and nothing to drop. A negative one wraps:
        // -3913 becomes 61623.
        if (!hasParam)
            break;
        // Negative values are how writers spell code units above 32767.
        unit(static_cast<char16_t>(static_cast<unsigned int>(param) & 0xFFFF));
        m_skip = s.uc;
        break;
    case Kind::Binary:
        break; // handled before the stand-in count
    case Kind::Paragraph:
        paragraphBreak();
        break;
    case Kind::Character:
        addChar(static_cast<char16_t>(info.value));
        break;
    case Kind::ParagraphDefaults:
        // Without \pard the properties carry over to the next paragraph, because \par leaves
        // s.para alone.
        s.para = ParaProps{};
        break;
    case Kind::Alignment:
        s.para.alignment = info.value;
        break;
    case Kind::LeftIndent:
        s.para.left = std::clamp(param, -kRtfMaxTwips, kRtfMaxTwips);
        break;
    case Kind::RightIndent:
        s.para.right = std::clamp(param, -kRtfMaxTwips, kRtfMaxTwips);
        break;
    case Kind::FirstIndent:
        s.para.first = std::clamp(param, -kRtfMaxTwips, kRtfMaxTwips);
        break;
    case Kind::SpaceBefore:
        s.para.before = std::clamp(param, 0, kRtfMaxTwips);
        break;
    case Kind::SpaceAfter:
        s.para.after = std::clamp(param, 0, kRtfMaxTwips);
        break;
    case Kind::Plain:
        // The font returns to the \deff one; the -1 of a fresh CharProps would select the
        // document's own font.
        s.chars = CharProps{};
        s.chars.font = m_defaultFont;
        break;
    case Kind::Bold:
        s.chars.bold = on;
        break;
    case Kind::Italic:
        s.chars.italic = on;
        break;
    case Kind::Underline:
        s.chars.underline = on ? static_cast<QTextCharFormat::UnderlineStyle>(info.value)
                               : QTextCharFormat::NoUnderline;
        break;
    case Kind::UnderlineNone:
        s.chars.underline = QTextCharFormat::NoUnderline;
        break;
    case Kind::Strike:
        s.chars.strike = on;
        break;
    case Kind::Font:
        // Inside the table \f opens an entry, in text it selects one. The pending name is stored
        // first, under its own number, as it may lack its ';'.
        if (s.dest == Destination::FontTable) {
            commitFont();
            m_fontId = param;
        } else {
            s.chars.font = param;
        }
        break;
    case Kind::FontSize:
        // No \fs (or \fs0) leaves the document's own size, which is what the writer relies on.
        s.chars.halfPoints = std::clamp(param, 0, kRtfMaxHalfPoints);
        break;
    case Kind::Foreground:
        s.chars.foreground = std::max(param, 0);
        break;
    case Kind::Background:
        s.chars.background = std::max(param, 0);
        break;
    case Kind::VerticalAlignment:
        s.chars.valign = static_cast<QTextCharFormat::VerticalAlignment>(info.value);
        break;
    case Kind::Red:
    case Kind::Green:
    case Kind::Blue:
        if (s.dest == Destination::ColorTable) {
            const int v = std::clamp(param, 0, 255);
            (info.kind == Kind::Red ? m_red : info.kind == Kind::Green ? m_green : m_blue) = v;
            // Tells an entry that names black from a blank one, since both hold 0, 0, 0.
            m_colorSet = true;
        }
        break;
    }
}

void Parser::binary(int length) {
    m_pos += std::clamp<qsizetype>(length, 0, m_in.size() - m_pos);
    if (m_skip > 0)
        --m_skip;
}

void Parser::literalByte(unsigned char b) {
    if (b < 0x20 && b != '\t')
        return; // control bytes are not RTF text
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    addChar(cp1251::kToUnicode[b]);
}

void Parser::escapedByte(unsigned char b) {
    if (b == '\r' || b == '\n') {
        paragraphBreak();
        return;
    }
    addChar(cp1251::kToUnicode[b]);
}

void Parser::unit(char16_t u) {
    if (u == '\r' || u == '\n' || u == 0x2029) {
        paragraphBreak();
        return;
    }
    if (u == 0xFDD0 || u == 0xFDD1)
        return; // the document's own frame markers: inserted as text they would build frames
    addChar(u);
}

void Parser::addChar(char16_t c) {
    GroupState& s = cur();
    switch (s.dest) {
    case Destination::Text: {
        Paragraph& p = m_paras.last();
        // Comparing with the last run joins text across control words that changed nothing:
        // "A{\b}B" stays one run.
        if (p.runs.isEmpty() || p.runs.last().chars != s.chars)
            p.runs.append(Run{QString(), s.chars});
        p.runs.last().text.append(QChar(c));
        p.para = s.para;
        p.mark = s.chars;
        break;
    }
    case Destination::FontTable:
        if (c == ';')
            commitFont();
        else if (c >= 0x20)
            m_fontName.append(QChar(c));
        break;
    case Destination::ColorTable:
        if (c == ';')
            commitColor();
        break;
    case Destination::Skip:
        break;
    }
}

// Closes the current paragraph and opens an empty one, so "A\par" gives two, the second empty.
// Breaks inside tables and skipped groups are ignored.
void Parser::paragraphBreak() {
    const GroupState& s = cur();
    if (s.dest != Destination::Text)
        return;
    m_paras.last().para = s.para;
    m_paras.last().mark = s.chars;
    m_paras.append(Paragraph{});
}

// May run twice for one entry: the name is cleared and a blank one stores nothing, so the call
// from closeGroup() after a ';' does no overwriting. A number defined twice keeps the later name.
void Parser::commitFont() {
    const QString name = m_fontName.trimmed();
    if (m_fontId >= 0 && !name.isEmpty())
        m_fonts.insert(m_fontId, name);
    m_fontName.clear();
}

// In "{\colortbl;\red255;}" the first ';' appends an invalid colour as entry 0 and the second
// appends (255, 0, 0) as entry 1. The reset keeps one entry's components out of the next.
void Parser::commitColor() {
    m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

QColor Parser::color(int index) const {
    return index >= 0 && index < m_colors.size() ? m_colors[index] : QColor();
}

// Sets only what departs from the defaults, so the rest follows the document. \fs25 gives 12.5 pt,
// and a font or colour number missing from its table leaves that property unset.
QTextCharFormat Parser::charFormat(const CharProps& c) const {
    QTextCharFormat f;
    if (const auto it = m_fonts.constFind(c.font); it != m_fonts.cend())
        f.setFontFamilies({*it});
    if (c.halfPoints > 0)
        f.setFontPointSize(c.halfPoints / 2.0);
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.underline != QTextCharFormat::NoUnderline)
        f.setUnderlineStyle(c.underline);
    if (c.strike)
        f.setFontStrikeOut(true);
    if (c.valign != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(c.valign);
    if (const QColor fg = color(c.foreground); fg.isValid())
        f.setForeground(fg);
    // Index 0 is ruled out first: entry 0 may hold a real colour and still must not paint a
    // background.
    if (const QColor bg = c.background > 0 ? color(c.background) : QColor(); bg.isValid())
        f.setBackground(bg);
    return f;
}

// Builds the format once per distinct CharProps. The reference points into `made`, and a later
// insertion may move it, so use it before the next call.
const QTextCharFormat& Parser::keyedFormat(const CharProps& c,
                                           QHash<CharProps, QTextCharFormat>& made) const {
    auto it = made.find(c);
    if (it == made.end()) {
        QTextCharFormat f = charFormat(c);
        // A format without properties stays empty instead of gaining one from the key. made.size()
        // grows with each insertion, so no two entries share a number.
        if (!f.properties().isEmpty())
            f.setProperty(kFormatKeyProperty, QString::number(made.size()));
        it = made.insert(c, f);
    }
    return *it;
}

// Twips become pixels by dividing by 15: \li720 gives a left margin of 48.
QTextBlockFormat blockFormat(const ParaProps& p) {
    QTextBlockFormat f;
    if (p.alignment != 0)
        f.setAlignment(Qt::Alignment(p.alignment));
    if (p.left != 0)
        f.setLeftMargin(p.left / kRtfTwipsPerPixel);
    if (p.right != 0)
        f.setRightMargin(p.right / kRtfTwipsPerPixel);
    if (p.first != 0)
        f.setTextIndent(p.first / kRtfTwipsPerPixel);
    if (p.before != 0)
        f.setTopMargin(p.before / kRtfTwipsPerPixel);
    if (p.after != 0)
        f.setBottomMargin(p.after / kRtfTwipsPerPixel);
    return f;
}

// Call only after parse() has returned true; otherwise the gathered paragraphs may be incomplete.
void Parser::build(QTextDocument& doc) const {
    // Loading replaces the content; it is not a step the user could undo.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    QHash<CharProps, QTextCharFormat> made;
    cursor.beginEditBlock();
    doc.clear();
    for (qsizetype i = 0; i < m_paras.size(); ++i) {
        const Paragraph& p = m_paras[i];
        // clear() leaves one empty block, which takes the first paragraph; only later ones need a
        // new block.
        if (i > 0)
            cursor.insertBlock();
        // insertBlock() carries over the previous block's format, so it is replaced for each
        // paragraph, even by a default one.
        cursor.setBlockFormat(blockFormat(p.para));
        // An empty paragraph has no run, so its font and height come from here.
        cursor.setBlockCharFormat(keyedFormat(p.mark, made));
        for (const Run& r : p.runs)
            cursor.insertText(r.text, keyedFormat(r.chars, made));
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    // Comes after the insertions, which mark the document as modified.
    doc.setModified(false);
}

} // namespace

bool readRtf(QByteArrayView bytes, QTextDocument& into) {
    Parser parser(bytes);
    if (!parser.parse())
        return false;
    parser.build(into);
    return true;
}
