/*
 * Builds the five highlighting schemes from fixed word tables and styles, and carries their
 * element colours to and from the settings. Each table becomes a string list, is usually extended
 * with the language's standard words, and ends up in an ElementStyle that makeHighlightScheme
 * hands to a HighlightScheme, which then prepares its SchemeRules. HighlightSchemes owns the five
 * results and passes colours to them by position, so the order of SchemeId, of the elements and of
 * schemeColourKeys() must agree. Element colours start black and change only through the setters,
 * which emit stylesChanged after the new values are in place.
 */
#include "editor/highlighting/highlight_scheme.h"

#include "core/ini_file.h"
#include "editor/highlighting/colour_settings.h"
#include "editor/highlighting/scheme_rules.h"
#include "standard_words.inc" // generated from highlighting/standard_words/

#include <QSet>

#include <utility>

HighlightScheme::HighlightScheme(QString name, QString lineComment, QString blockLeft,
                                 QString blockRight, TextStyle comment, TextStyle number,
                                 QList<ElementStyle> elements, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_lineComment(std::move(lineComment)),
      m_blockLeft(std::move(blockLeft)), m_blockRight(std::move(blockRight)), m_comment(comment),
      m_number(number), m_elements(std::move(elements)) {
    // Made in the body, after the members above have their values, because it is given the scheme
    // itself. Nothing here builds it again: the setters below change colours only, and a setter
    // for keywords, quotes or symbols would also have to renew these rules.
    m_rules = std::make_unique<const SchemeRules>(*this);
}

// Defined here because deleting m_rules needs the complete SchemeRules, which the header only
// declares.
HighlightScheme::~HighlightScheme() = default;

void HighlightScheme::setElementColour(int i, const QColor& colour) {
    // An index outside the list is ignored, and setting the colour already in use emits nothing,
    // so listeners do no needless work.
    if (i < 0 || i >= m_elements.size() || m_elements[i].style.colour == colour)
        return;
    m_elements[i].style.colour = colour;
    emit stylesChanged();
}

// Returns the colours in element order, the same form setElementColours takes, so a saved list can
// be put back unchanged.
QList<QColor> HighlightScheme::elementColours() const {
    QList<QColor> colours;
    colours.reserve(m_elements.size());
    for (const ElementStyle& e : m_elements)
        colours.append(e.style.colour);
    return colours;
}

void HighlightScheme::setElementColours(const QList<QColor>& colours) {
    bool changed = false;
    // Stops at the shorter of the two lists. With HTML's six elements, a list of three recolours
    // the first three and leaves the rest, and a seventh colour would be ignored.
    for (qsizetype i = 0; i < colours.size() && i < m_elements.size(); ++i) {
        if (m_elements[i].style.colour != colours[i]) {
            m_elements[i].style.colour = colours[i];
            changed = true;
        }
    }
    // The signal waits until the whole list is in, so a listener never sees a half-applied set of
    // colours. A list that changes nothing stays silent.
    if (changed)
        emit stylesChanged();
}

// --- The five schemes ------------------------------------------------------------------------

namespace {

// 148 entries, in their listed order.
const char* const kListA[] = {"&lt",
                              "ABREV",
                              "ACRONYM",
                              "ADDRESS",
                              "APPLET",
                              "AREA",
                              "AU",
                              "AUTHOR",
                              "B",
                              "BANNER",
                              "BASE",
                              "BASEFONT",
                              "BGSOUND",
                              "BIG",
                              "BLINK",
                              "BLOCQUOTE",
                              "BODY",
                              "BQ",
                              "BR",
                              "CAPTION",
                              "CENTER",
                              "CITE",
                              "CODE",
                              "COL",
                              "COLGROUP",
                              "COMMENT",
                              "CREDIT",
                              "DEL",
                              "DFN",
                              "DIR",
                              "DIV",
                              "DL",
                              "DT",
                              "DD",
                              "EM",
                              "EMBED",
                              "FIG",
                              "FN",
                              "FONT",
                              "FORM",
                              "FRAME",
                              "FRAMESET",
                              "HEAD",
                              "H1",
                              "H2",
                              "H3",
                              "H4",
                              "H5",
                              "H6",
                              "HR",
                              "HTML",
                              "I",
                              "IFRAME",
                              "IMG",
                              "INPUT",
                              "INS",
                              "ISINDEX",
                              "KBD",
                              "LANG",
                              "LH",
                              "LI",
                              "LINK",
                              "LISTING",
                              "MAP",
                              "MARQUEE",
                              "MATH",
                              "MENU",
                              "META",
                              "MULTICOL",
                              "NOBR",
                              "NOFRAMES",
                              "NOTE",
                              "OL",
                              "OVERLAY",
                              "P",
                              "PARAM",
                              "PERSON",
                              "PLAINTEXT",
                              "PRE",
                              "Q",
                              "RANGE",
                              "SAMP",
                              "SCRIPT",
                              "SELECT",
                              "SMALL",
                              "SPACER",
                              "SPOT",
                              "STRIKE",
                              "STRONG",
                              "SUB",
                              "SUP",
                              "TAB",
                              "TBODY",
                              "TEXTAREA",
                              "TEXTFLOW",
                              "TFOOT",
                              "TH",
                              "THEAD",
                              "TITLE",
                              "TT",
                              "U",
                              "UL",
                              "VAR",
                              "WBR",
                              "XMP",
                              "DOCTYPE",
                              "PUBLIC",
                              "cellpadding",
                              "CellSpacing",
                              "HEIGHT",
                              "HTTP",
                              "EQUIV",
                              "CONTENT",
                              "NAME",
                              "REL",
                              "TYPE",
                              "MEDIA",
                              "ALL",
                              "LANGUAGE",
                              "LEFTMARGIN",
                              "TOPMARGIN",
                              "MARGINHEIGHT",
                              "MARGINWIDTH",
                              "BACKGROUND",
                              "RIGHTMARGIN",
                              "BOTTOMMARGIN",
                              "SRC",
                              "NOLAYERS",
                              "FRAMEBORDER",
                              "ALIGN",
                              "VALIGN",
                              "VALUE",
                              "CHECKED",
                              "mardginheight",
                              "mardginwidth",
                              "topmardgin",
                              "leftmardgin",
                              "color",
                              "radio",
                              "size",
                              "QUALITY",
                              "PLAY",
                              "bgcolor",
                              "ALT",
                              "ONCLICK",
                              "&nbsp",
                              "&gt",
                              "&lt"};
// 13 entries, in their listed order.
const char* const kListB[] = {"TABLE",
                              "BORDER",
                              "TD",
                              "TR",
                              "STYLE",
                              "BORDERCOLOR",
                              "WIDTH",
                              "ID",
                              "BORDERCOLORLIGHT",
                              "BORDERCOLORDARK",
                              "<",
                              ">",
                              "/"};
// 21 entries, in their listed order.
const char* const kListC[] = {"SCRIPT", "OBJECT", "FOR",   "IF",       "THEN",   "THIS",
                              "DO",     "WHILE",  "BREAK", "{",        "}",      "(",
                              ")",      "SWITCH", "ELSE",  "FUNCTION", "WINDOW", "DOCUMENT",
                              ";",      "RETURN", "STYLE"};
// 98 entries, in their listed order.
const char* const kListD[] = {
    "ALIAS",     "ALL",    "AND",      "AS",        "ATTACH",  "AUTO",      "AUTOX",    "CASE",
    "CFUNCTION", "CLEAR",  "DCOMPLEX", "DEC",       "DECLARE", "DEFAULT",   "DIM",      "DO",
    "DOUBLE",    "EACH",   "ELSE",     "ELSEIF",    "END",     "ENDIF",     "ERROR",    "EXIT",
    "EXPLICIT",  "EXPORT", "EXTERNAL", "FALSE",     "FOR",     "FOR NEXT",  "FUNCADDR", "FUNCTION",
    "GIANT",     "GOADDR", "GOSUB",    "GOTO",      "IF",      "IFF",       "IFT",      "IFZ",
    "IMPORT",    "IN",     "INC",      "INTERNAL",  "IS",      "LIBRARYS",  "LOOP",     "MOD",
    "MODULE",    "NEXT",   "NEW",      "NOT",       "NOTHING", "OFF",       "ON",       "OPTION",
    "OR",        "PRINT",  "PROGRAM",  "PROTECTED", "PUBLIC",  "QUIT",      "READ",     "REDIM",
    "RETURN",    "SBYTE",  "SCOMPLEX", "SELECT",    "SHARED",  "SFUNCTION", "SHARED",   "SINGLE",
    "SLONG",     "SSHORT", "STATIC",   "STEP",      "STOP",    "STRING",    "SUB",      "SUBADDR",
    "SWAP",      "THEN",   "TO",       "TRUE",      "TYPE",    "TYPEOF",    "UBYTE",    "ULONG",
    "UNION",     "UNTIL",  "USHORT",   "VERSION",   "VOID",    "WHEN",      "WHILE",    "WRITE",
    "XLONG",     "XOR"};
// 7 entries, in their listed order.
const char* const kListE[] = {".H1", ".H2", ".H3", ".H4", ".H5", ".BORDER", ".COMMENT"};
// 51 entries, in their listed order.
const char* const kListF[] = {
    "Proc",        "Procedure", "Begin", "End",    "While",  "BEGIN",      "END",    "FOR",
    "TO",          "DO",        "NOT",   "IF",     "ELSE",   "WHILE",      "REPEAT", "UNTIL",
    "BREAK",       "CONTINUE",  "EXEC",  "Insert", "Values", "Update",     "From",   "Delete",
    "Declare",     "Set",       "Open",  "Fetch",  "Close",  "Deallocate", "Return", "Rollback",
    "Transaction", "Trans",     "and",   "or",     "Order",  "By",         "Group",  "Having",
    "Where",       "Left",      "Right", "Join",   "Inner",  "Outer",      "On",     "Create",
    "Delete",      "Select",    "Like"};

// N is deduced from the array, so a table can grow or shrink without a separate count to maintain.
// Order, spelling and duplicates all pass through unchanged.
template <std::size_t N> QStringList keywordList(const char* const (&words)[N]) {
    QStringList list;
    list.reserve(qsizetype(N));
    for (const char* w : words)
        list.append(QLatin1String(w));
    return list;
}

// The traditional list as it is, then, in capitals like it, each word of the language's standard
// list (tools/fetch_standard_words.sh) that it lacks, so that the language's own words are
// coloured out of the box. A word another keyword style of the scheme lists stays there.
QStringList withStandardWords(QStringList words, const char* standard,
                              const QStringList& elsewhere = {}) {
    // Holds every known word in capitals, from this list and from the scheme's other keyword
    // styles, so the check below ignores case while the words themselves keep their listed
    // spelling.
    QSet<QString> have;
    for (const QStringList* list : {static_cast<const QStringList*>(&words), &elsewhere})
        for (const QString& w : *list)
            have.insert(w.toUpper());
    // The standard words come as one string separated by spaces. For JS, a standard word "for"
    // becomes "FOR", is found in the set and is skipped; a word not yet known is appended in
    // capitals.
    for (const QString& w : QString::fromLatin1(standard).split(u' ', Qt::SkipEmptyParts)) {
        const QString upper = w.toUpper();
        if (!have.contains(upper)) {
            // Recording the new word as well keeps a standard list that repeats it, even in
            // another case, from adding it twice.
            have.insert(upper);
            words.append(upper);
        }
    }
    return words;
}

// Space , ; : . ( ) { } [ ] = - * / ^ % < > # CR LF: the same 22 characters in every scheme.
QString symbolSet() {
    // Some of these characters are also listed as keywords: "<", ">" and "/" in HTML's table
    // words, and braces, parentheses and ";" in the JS words.
    return QStringLiteral(" ,;:.(){}[]=-*/^%<>#\r\n");
}

// The starting colour of every element style, kept until the settings or the user supply another.
const QColor kBlack(0x00, 0x00, 0x00);
// Comment grey and number purple: the traditional silver (#C0C0C0) and fuchsia (#FF00FF) made
// dark enough to keep 4.5:1 on the white editor background.
const QColor kSilver(0x69, 0x69, 0x69);
// Used for comments in Basic, CSS and SQL, and for numbers in JS.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kFuchsia(0xC0, 0x00, 0xC0);

// The name is the label shown to the user, not the Setting.ini key: "CSS Standard Default" is
// stored under ScriptStandardDefault. Bold is fixed here, since only the colour of an element can
// change later.
ElementStyle keywords(const char* name, QStringList words, bool bold = false) {
    ElementStyle e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Keyword;
    e.style = {kBlack, bold, false, Qt::white};
    // The kind tells which of the last three fields counts; quote and symbols keep their defaults
    // in a keyword style.
    e.keywords = std::move(words);
    return e;
}

// One character serves as both the opening and the closing mark, so a pair of different marks
// cannot be described by this style.
ElementStyle quote(const char* name, QChar q) {
    ElementStyle e;
    e.name = QLatin1String(name);
    e.kind = ElementKind::Quote;
    e.style = {kBlack, false, false, Qt::white};
    e.quote = q;
    return e;
}

// Comes last in each of the five schemes, matching SymbolsDelimiters as the last key of each
// section in schemeColourKeys().
ElementStyle symbols() {
    ElementStyle e;
    e.name = QStringLiteral("Symbols Delimiters");
    e.kind = ElementKind::Symbol;
    e.style = {kBlack, false, false, Qt::white};
    e.symbols = symbolSet();
    return e;
}

// HTML calls these two styles "Simple Bracket" and "Double Bracket", but the characters are the
// same apostrophe and double quote that JS and CSS use.
const QChar kApostrophe(u'\'');
const QChar kDoubleQuote(u'"');

} // namespace

// The caller owns the result, which has no QObject parent that could delete it a second time. The
// element lists below must keep the order and number of the keys in schemeColourKeys(): six for
// HTML, four for JS and CSS, three for Basic and SQL. Inserting an element in the middle without
// its key would shift the later colours onto the wrong styles.
std::unique_ptr<HighlightScheme> makeHighlightScheme(SchemeId id) {
    // The fields are colour, bold, italic and background. Comment and number styles have no
    // setting and no setter, so what is chosen here lasts for the life of the scheme.
    const TextStyle silverItalic{kSilver, false, true, Qt::white};
    const TextStyle navyItalic{kNavy, false, true, Qt::white};
    const TextStyle fuchsiaBold{kFuchsia, true, false, Qt::white};
    switch (id) {
    case SchemeId::Html:
        // HTML is the only scheme with several keyword styles, so the words of the other two are
        // passed as "elsewhere". Without that, a standard word "table" or "a" would be added to
        // the default style too, and the same word would belong to two styles.
        return std::make_unique<HighlightScheme>(
            QStringLiteral("HTML"), QStringLiteral("//"), QStringLiteral("<!--"),
            QStringLiteral("-->"), silverItalic, TextStyle{kBlack, false, false, Qt::white},
            QList<ElementStyle>{
                keywords(
                    "HTML Standard Default",
                    withStandardWords(keywordList(kListA), kStandardWords_html,
                                      keywordList(kListB) + QStringList{QStringLiteral("A"),
                                                                        QStringLiteral("HREF")})),
                keywords("HTML Table Keywords", keywordList(kListB)),
                keywords("HTML Link Keywords", {QStringLiteral("A"), QStringLiteral("HREF")}),
                quote("Simple Bracket", kApostrophe), quote("Double Bracket", kDoubleQuote),
                symbols()});
    case SchemeId::Js:
        // Takes the same comment markers as HTML but has a single keyword style, so there is no
        // other list to exclude. Its keywords are the only ones drawn in bold.
        return std::make_unique<HighlightScheme>(
            QStringLiteral("JS"), QStringLiteral("//"), QStringLiteral("<!--"),
            QStringLiteral("-->"), silverItalic, TextStyle{kNavy, true, false, Qt::white},
            QList<ElementStyle>{keywords("Script Standard Default",
                                         withStandardWords(keywordList(kListC), kStandardWords_js),
                                         true),
                                quote("Simple Quote", kApostrophe),
                                quote("Double Quote", kDoubleQuote), symbols()});
    case SchemeId::Basic:
        // The apostrophe starts a line comment here, which is why the scheme has a double quote
        // style and none for the apostrophe. That leaves three elements for the three keys of
        // BASICSYNTAX.
        return std::make_unique<HighlightScheme>(
            QStringLiteral("Basic"), QStringLiteral("'"), QStringLiteral("{"), QStringLiteral("}"),
            navyItalic, fuchsiaBold,
            QList<ElementStyle>{
                keywords("Basic Standard Default",
                         withStandardWords(keywordList(kListD), kStandardWords_basic)),
                quote("Double Quote", kDoubleQuote), symbols()});
    case SchemeId::Css:
        // The four elements line up with the four keys of CSSSYNTAX, the first of which has the
        // same name as the first JS key but lives in its own section.
        return std::make_unique<HighlightScheme>(
            QStringLiteral("CSS"), QStringLiteral("//"), QString(), QString(), navyItalic,
            fuchsiaBold,
            QList<ElementStyle>{
                keywords("CSS Standard Default",
                         withStandardWords(keywordList(kListE), kStandardWords_css)),
                quote("Simple Quote", kApostrophe), quote("Double Quote", kDoubleQuote),
                symbols()});
    case SchemeId::Sql:
        // Shares its comment markers and its comment and number styles with Basic. The table lists
        // some words twice, such as "End" and "END"; both stay, and a standard "end" adds no
        // third, because the check is made in capitals.
        return std::make_unique<HighlightScheme>(
            QStringLiteral("SQL"), QStringLiteral("'"), QStringLiteral("{"), QStringLiteral("}"),
            navyItalic, fuchsiaBold,
            QList<ElementStyle>{
                keywords("SQL Standard Default",
                         withStandardWords(keywordList(kListF), kStandardWords_sql)),
                quote("Double Quote", kDoubleQuote), symbols()});
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // that checks enum switches can point out a scheme added without a case.
    return nullptr;
}

// --- The set of five ---------------------------------------------------------------------------

HighlightSchemes::HighlightSchemes() {
    // The cast relies on SchemeId counting up from 0 without gaps and on kCount matching its
    // length. A larger kCount alone would leave a null scheme that find() then dereferences.
    for (int i = 0; i < kCount; ++i)
        m_schemes[i] = makeHighlightScheme(SchemeId(i));
}

// The match is exact and depends on case: "JS" is found, "js" gives null. The returned scheme
// still belongs to this object and must not be deleted or used after it is gone.
HighlightScheme* HighlightSchemes::find(QStringView name) const {
    for (const auto& s : m_schemes)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

// Compares addresses, not names, so a scheme made separately by makeHighlightScheme gives -1 even
// if it is called "HTML". A null pointer gives -1 as well, since every slot is filled on
// construction.
int HighlightSchemes::indexOf(const HighlightScheme* scheme) const {
    for (int i = 0; i < kCount; ++i)
        if (m_schemes[i].get() == scheme)
            return i;
    return -1;
}

// Reads all five sections before changing any scheme, then takes the same path as lists supplied
// by a caller. Each scheme whose colours really change emits stylesChanged once, so at most five
// signals result.
void HighlightSchemes::applySettingColours(const IniFile& ini) {
    QList<QList<QColor>> colours;
    for (const SchemeColourKeys& keys : schemeColourKeys())
        colours.append(readSchemeColours(ini, keys));
    applyColours(colours);
}

void HighlightSchemes::applyColours(const QList<QList<QColor>>& colours) {
    // Schemes beyond the end of the list keep their colours, just as elements beyond the end of an
    // inner list do.
    for (int i = 0; i < kCount && i < colours.size(); ++i)
        m_schemes[i]->setElementColours(colours[i]);
}

// Goes through writeSchemeColours, so the stored integers are read first and a desktop colour that
// still looks the same keeps its index. The ini should therefore hold the earlier settings when
// this is called; with an empty one, each colour is written as plain red, green and blue.
void HighlightSchemes::writeSettingColours(IniFile& ini) const {
    const QList<SchemeColourKeys>& keys = schemeColourKeys();
    for (int i = 0; i < kCount && i < keys.size(); ++i)
        writeSchemeColours(ini, keys[i], m_schemes[i]->elementColours());
}
