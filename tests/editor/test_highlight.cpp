// The five schemes as data, their colours from Setting.ini, and the colouring of lines.
#include "core/ini_file.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/line_colourer.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// Checks the scheme data and the line colourer directly, with no editor. Table-driven tests
// compare each scheme's markers, styles and keywords with expected values, then colour sample
// lines. colourLine() takes a scheme, a line and the state the line before ended in, fills a
// vector of runs and returns the state for the next line; pattern() spells those runs as one
// letter per character for comparison. The tests share one set of schemes through byName(), so the
// tests that change colours build their own HighlightSchemes. LineState is registered as a
// metatype because it travels through a QTest data column.
Q_DECLARE_METATYPE(LineState)

namespace {

// One letter per character: '.' plain, 'c' comment, 'n' number, 'u' address, '0'..'7' the
// element style of that index.
QString pattern(const std::vector<StyleRun>& runs) {
    QString out;
    for (const StyleRun& r : runs) {
        QChar c;
        switch (r.style) {
        case HighlightStyle::Plain:
            c = u'.';
            break;
        case HighlightStyle::Comment:
            c = u'c';
            break;
        case HighlightStyle::Number:
            c = u'n';
            break;
        case HighlightStyle::Url:
            c = u'u';
            break;
        default:
            // An element style is an offset from FirstElement, so FirstElement + 5 becomes '5'.
            // The mark is a digit only for indexes 0 to 9.
            c = QChar(u'0' + (r.style - HighlightStyle::FirstElement));
        }
        // Repeating the letter for the run's length makes the string line up with the text, so a
        // failed comparison shows which character differs.
        out += QString(r.length, c);
    }
    return out;
}

// Runs must be in order, without gaps, cover the line, and never repeat a style side by side.
bool wellFormed(const std::vector<StyleRun>& runs, int length) {
    // The position where the next run has to start; it ends up as the total length covered.
    int at = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Rejects a gap, an overlap and an empty run alike: after runs of 3 and 2 characters the
        // next one must start at 5.
        if (runs[i].start != at || runs[i].length <= 0)
            return false;
        // Neighbours of one style have to be merged: two plain characters are one run of 2, not
        // two runs of 1.
        if (i > 0 && runs[i - 1].style == runs[i].style)
            return false;
        at += runs[i].length;
    }
    // An empty line passes with no runs at all, since both sides are then 0.
    return at == length;
}

// Built on the first call and kept for the whole test run, so a change made through this reference
// would be seen by the tests that run later.
HighlightSchemes& schemes() {
    static HighlightSchemes s;
    return s;
}

// The name must be one of the five in its exact case, because find() gives null for anything else
// (lookupByName checks "html").
HighlightScheme& byName(const QString& name) {
    HighlightScheme* s = schemes().find(name);
    Q_ASSERT(s);
    return *s;
}

} // namespace

// QTest runs the private slots in the order declared. A slot ending in _data is not a test itself:
// it supplies the rows for the slot of the same name without the suffix.
class TestHighlight : public QObject {
    Q_OBJECT

private slots:
    void schemeMarkersAndFixedStyles_data();
    void schemeMarkersAndFixedStyles();
    void elementStyles_data();
    void elementStyles();
    void keywordLists();
    void keywordListsCoverTheStandardWords_data();
    void keywordListsCoverTheStandardWords();
    void symbolSet();
    void lookupByName();

    void colouring_data();
    void colouring();
    void statesCarryOver_data();
    void statesCarryOver();
    void listENeverMatches();
    void firstKeywordStyleWins();
    void bytesColourAsCharacters();

    void freshSettingsGiveBlack();
    void settingColoursRoundTrip();
    void colourChangesNotifyOnce();
};

// --- Data ------------------------------------------------------------------------------------

void TestHighlight::schemeMarkersAndFixedStyles_data() {
    // Column names and types must agree with the QFETCH calls in the test, and each row streams
    // its values in the order in which the columns are added.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QColor>("comment");
    QTest::addColumn<QColor>("number");
    QTest::addColumn<bool>("numberBold");
    // The names are only labels: silver is the grey with 0x69 in each channel, the value
    // freshSettingsGiveBlack expects again for HTML comments.
    const QColor silver(0x69, 0x69, 0x69), navy(0, 0, 0x80), fuchsia(0xC0, 0, 0xC0);
    // The one row whose numbers are black and not bold; the other four schemes draw them bold in a
    // colour.
    QTest::newRow("HTML") << "HTML"
                          << "//"
                          << "<!--"
                          << "-->" << silver << QColor(0, 0, 0) << false;
    QTest::newRow("JS") << "JS"
                        << "//"
                        << "<!--"
                        << "-->" << silver << navy << true;
    QTest::newRow("Basic") << "Basic"
                           << "'"
                           << "{"
                           << "}" << navy << fuchsia << true;
    QTest::newRow("CSS") << "CSS"
                         << "//"
                         << ""
                         << "" << navy << fuchsia << true;
    QTest::newRow("SQL") << "SQL"
                         << "'"
                         << "{"
                         << "}" << navy << fuchsia << true;
}

void TestHighlight::schemeMarkersAndFixedStyles() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QColor, comment);
    QFETCH(QColor, number);
    QFETCH(bool, numberBold);
    const HighlightScheme& s = byName(name);
    QCOMPARE(s.name(), name);
    QCOMPARE(s.lineComment(), line);
    QCOMPARE(s.blockCommentLeft(), left);
    QCOMPARE(s.blockCommentRight(), right);
    // Comments are italic and not bold, in every scheme. The parentheses around the braced value
    // keep the preprocessor from splitting it into several macro arguments at its commas.
    QCOMPARE(s.commentStyle(), (TextStyle{comment, false, true, Qt::white}));
    QCOMPARE(s.numberStyle(), (TextStyle{number, numberBold, false, Qt::white}));
}

void TestHighlight::elementStyles_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("kinds"); // k keyword, q quote, s symbol
    // The quote characters joined in element order: with kinds "kkkqqs", HTML's element 3 is the
    // apostrophe and element 4 the double quote.
    QTest::addColumn<QString>("quotes");
    // Index of the one element drawn bold. -1 stands for none, as no loop index equals it.
    QTest::addColumn<int>("boldIndex");
    QTest::newRow("HTML") << "HTML" << QStringList{"HTML Standard Default", "HTML Table Keywords",
                                                   "HTML Link Keywords",    "Simple Bracket",
                                                   "Double Bracket",        "Symbols Delimiters"}
                          << "kkkqqs"
                          << "'\"" << -1;
    QTest::newRow("JS") << "JS"
                        << QStringList{"Script Standard Default", "Simple Quote", "Double Quote",
                                       "Symbols Delimiters"}
                        << "kqqs"
                        << "'\"" << 0;
    QTest::newRow("Basic") << "Basic"
                           << QStringList{"Basic Standard Default", "Double Quote",
                                          "Symbols Delimiters"}
                           << "kqs"
                           << "\"" << -1;
    QTest::newRow("CSS") << "CSS"
                         << QStringList{"CSS Standard Default", "Simple Quote", "Double Quote",
                                        "Symbols Delimiters"}
                         << "kqqs"
                         << "'\"" << -1;
    QTest::newRow("SQL") << "SQL"
                         << QStringList{"SQL Standard Default", "Double Quote",
                                        "Symbols Delimiters"}
                         << "kqs"
                         << "\"" << -1;
}

void TestHighlight::elementStyles() {
    QFETCH(QString, scheme);
    QFETCH(QStringList, names);
    QFETCH(QString, kinds);
    QFETCH(QString, quotes);
    QFETCH(int, boldIndex);
    const HighlightScheme& s = byName(scheme);
    // Has to come before the loop, which indexes names and kinds by element and relies on their
    // having that many entries.
    QCOMPARE(s.elementCount(), names.size());
    QString gotQuotes;
    for (int i = 0; i < s.elementCount(); ++i) {
        const ElementStyle& e = s.element(i);
        QCOMPARE(e.name, names[i]);
        const char kind = e.kind == ElementKind::Keyword ? 'k'
                          : e.kind == ElementKind::Quote ? 'q'
                                                         : 's';
        QCOMPARE(QChar(kind), kinds[i]);
        // Collects the quote characters on the way, so that the comparison after the loop checks
        // both which characters they are and their order.
        if (e.kind == ElementKind::Quote)
            gotQuotes += e.quote;
        QCOMPARE(e.style, (TextStyle{Qt::black, i == boldIndex, false, Qt::white}));
    }
    QCOMPARE(gotQuotes, quotes);
}

// Pins the start of each keyword list: its first entry and the entry at count - 1, with later
// additions allowed after them.
void TestHighlight::keywordLists() {
    struct List {
        const char* scheme;
        int element;
        // Length of the fixed leading part, not of the whole list: for SQL, entry 0 is "Proc" and
        // entry 50 is "Like", whatever follows.
        qsizetype count;
        const char* first;
        const char* last;
    };
    const List lists[] = {
        {"HTML", 0, 148, "&lt", "&lt"},   {"HTML", 1, 13, "TABLE", "/"},
        {"HTML", 2, 2, "A", "HREF"},      {"JS", 0, 21, "SCRIPT", "STYLE"},
        {"Basic", 0, 98, "ALIAS", "XOR"}, {"CSS", 0, 7, ".H1", ".COMMENT"},
        {"SQL", 0, 51, "Proc", "Like"},
    };
    // The traditional lists come first, as they are; the language's standard words follow.
    for (const List& l : lists) {
        const QStringList& k = byName(l.scheme).element(l.element).keywords;
        // A lower bound, since standard words may be added at the end. It also keeps at(count - 1)
        // within the list.
        QVERIFY(k.size() >= l.count);
        QCOMPARE(k.first(), QString::fromLatin1(l.first));
        QCOMPARE(k.at(l.count - 1), QString::fromLatin1(l.last));
    }
    // Kept as listed: spelling, case and repeated entries.
    const QStringList& a = byName("HTML").element(0).keywords;
    // contains() compares case here, so correcting a spelling or changing the case of one of these
    // entries fails the test.
    QVERIFY(a.contains("BLOCQUOTE") && a.contains("mardginheight") && a.contains("CellSpacing"));
    // Dropping a repeated entry would fail here and would also shift the entry expected at count -
    // 1 above.
    QCOMPARE(a.count("&lt"), 2);
    QCOMPARE(byName("Basic").element(0).keywords.count("SHARED"), 2);
    QVERIFY(byName("Basic").element(0).keywords.contains("FOR NEXT"));
    QCOMPARE(byName("SQL").element(0).keywords.count("Delete"), 2);
}

// Each scheme's keywords hold its language's standard words (ECMAScript reserved words, VBScript
// keywords, SQL:2016 reserved words, CSS properties, HTML elements: the lists that
// tools/fetch_standard_words.sh takes from maintained sources), and a word without a symbol in it
// is coloured as a keyword wherever it stands as a word.
void TestHighlight::keywordListsCoverTheStandardWords_data() {
    QTest::addColumn<QString>("scheme");
    // Base name of the word file: "js" is read from js.txt in the standard_words directory.
    QTest::addColumn<QString>("list");
    QTest::newRow("JS") << "JS"
                        << "js";
    QTest::newRow("Basic") << "Basic"
                           << "basic";
    QTest::newRow("SQL") << "SQL"
                         << "sql";
    QTest::newRow("CSS") << "CSS"
                         << "css";
    QTest::newRow("HTML") << "HTML"
                          << "html";
}

// Checks every word of the file twice: it must be in one of the scheme's keyword lists, and,
// unless it contains a symbol, colouring it in a line must give it a keyword style from end to
// end.
void TestHighlight::keywordListsCoverTheStandardWords() {
    QFETCH(QString, scheme);
    QFETCH(QString, list);
    QFile file(
        QStringLiteral(TW_SOURCE_DIR "/editor/highlighting/standard_words/%1.txt").arg(list));
    // The path is put together from TW_SOURCE_DIR at compile time, so the test needs the source
    // tree at that place when it runs.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // The file is read without text translation and split at LF alone, so its lines must end in a
    // bare LF; a CR would stay on the word and no keyword would equal it.
    const QStringList words = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // An empty or cut-off file would otherwise pass, because with no words nothing can be missing.
    QVERIFY(words.size() > 30);
    const HighlightScheme& s = byName(scheme);
    // The union of all keyword elements, so an HTML word may be in any of its three lists. Both
    // sides are put in upper case because matching ignores case.
    QSet<QString> keywords;
    QString keywordMarks; // the pattern letters of the keyword styles
    for (int e = 0; e < s.elementCount(); ++e)
        if (s.element(e).kind == ElementKind::Keyword) {
            // Gives "012" for HTML, whose first three elements hold keywords, and "0" for the
            // other schemes.
            keywordMarks += QChar(u'0' + e);
            for (const QString& k : s.element(e).keywords)
                keywords.insert(k.toUpper());
        }
    // Relies on the symbol element being the last one, which symbolSet checks for all five
    // schemes.
    const QString symbols = s.element(s.elementCount() - 1).symbols;
    std::vector<StyleRun> runs;
    QStringList missing;
    for (const QString& word : words) {
        if (!keywords.contains(word.toUpper())) {
            missing << word;
            continue;
        }
        if (std::any_of(word.begin(), word.end(), [&](QChar c) { return symbols.contains(c); }))
            continue; // "font-size": the hyphen is a symbol, so the word never stands whole
        // The word stands between two symbols, a space and a semicolon, so it starts and ends as a
        // whole word; the leading x shows that it need not begin the line.
        const QString line = QStringLiteral("x ") + word + QStringLiteral(";");
        colourLine(s, line, LineState::normal(), false, runs);
        // Skips the two characters of "x ". For JS, "x let;" is drawn as ".30003", and the three
        // characters from position 2 are "000".
        const QString drawn = pattern(runs).mid(2, word.size());
        // The first letter must be a keyword mark and the rest must repeat it, so a word coloured
        // only in part, or in two styles, is reported too.
        if (!keywordMarks.contains(drawn.at(0)) || drawn != QString(word.size(), drawn.at(0)))
            missing << word + QStringLiteral(" (not coloured)");
    }
    // Words are gathered over the whole loop, so one failure names all of them and not just the
    // first.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

void TestHighlight::symbolSet() {
    // The order counts as well, since whole strings are compared. '&' is not among them, which
    // lets "&nbsp" match as one keyword, and neither is '+', which therefore stays plain.
    const QString expected = QStringLiteral(" ,;:.(){}[]=-*/^%<>#\r\n");
    QCOMPARE(expected.size(), 22);
    for (int i = 0; i < HighlightSchemes::kCount; ++i) {
        const HighlightScheme& s = schemes().at(i);
        const ElementStyle& last = s.element(s.elementCount() - 1);
        QCOMPARE(last.kind, ElementKind::Symbol);
        QCOMPARE(last.symbols, expected);
    }
}

void TestHighlight::lookupByName() {
    // Listed in the order of the SchemeId values. Pointers are compared, so id, index and name
    // have to lead to the same object and not merely to equal ones.
    const char* names[] = {"HTML", "JS", "Basic", "CSS", "SQL"};
    for (int i = 0; i < HighlightSchemes::kCount; ++i) {
        QCOMPARE(&schemes().scheme(SchemeId(i)), schemes().find(QString::fromLatin1(names[i])));
        QCOMPARE(schemes().indexOf(&schemes().at(i)), i);
    }
    // The lookup respects case, although the colouring of keywords does not.
    QCOMPARE(schemes().find(u"html"), nullptr);
    QCOMPARE(schemes().indexOf(nullptr), -1);
}

// --- Colouring -------------------------------------------------------------------------------

void TestHighlight::colouring_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // HTML: 0 standard, 1 table, 2 link keywords, 3 apostrophe, 4 double quote, 5 symbols.
    QTest::newRow("table lower") << "HTML" << false << "<table>"
                                 << "5111115";
    QTest::newRow("Table mixed") << "HTML" << false << "<Table>"
                                 << "5111115";
    QTest::newRow("TABLE upper") << "HTML" << false << "</TABLE>"
                                 << "55111115";
    QTest::newRow("< > / are symbols, not keywords") << "HTML" << false << "<b>/"
                                                     << "5055";
    // The "table" inside "xtable" follows a letter, so it is no word start; the space before "td"
    // makes one.
    QTest::newRow("keyword only at a word start") << "HTML" << false << "xtable td"
                                                  << "......511";
    QTest::newRow("link keywords") << "HTML" << false << "<a href=x>"
                                   << "52522225.5";
    QTest::newRow("entity keyword before ;") << "HTML" << false << "&nbsp;x"
                                             << "000005.";
    QTest::newRow("Cyrillic text is plain") << "HTML" << false << "<b>Привет</b>"
                                            << "505......5505";
    QTest::newRow("quote opens mid-word") << "HTML" << false << "ab\"c\"d"
                                          << "..444.";
    // Here the text right after a closing quote is not a word start. With underlining on, the same
    // line gives "33311111" (see the last address row).
    QTest::newRow("no word start after quoted text") << "HTML" << false << "'a'table"
                                                     << "333.....";
    QTest::newRow("line comment marker inside quotes") << "HTML" << false << "\"a//b\" x"
                                                       << "4444445.";
    // The marker that comes first wins: once "//" has started a comment, the "<!--" behind it
    // opens nothing.
    QTest::newRow("line comment before a block marker") << "HTML" << false << "x // <!-- y"
                                                        << ".5ccccccccc";
    // Unlike a closing quote, the end of a block comment does allow a keyword to start directly
    // after it.
    QTest::newRow("block comment within the line") << "HTML" << false << "<!-- x -->table"
                                                   << "cccccccccc11111";

    // Addresses: with underlining the run is an address; without it "//" starts a comment
    // ("HTTP" is a keyword of list A).
    QTest::newRow("http, underlining on") << "HTML" << true << "see http://x.ru/a"
                                          << "...5uuuuuuuuuuuuu";
    // "http" takes the keyword style, the colon is a symbol, and the eight characters of
    // "//x.ru/a" become a line comment.
    QTest::newRow("http, underlining off") << "HTML" << false << "see http://x.ru/a"
                                           << "...500005cccccccc";
    // The address ends before the closing quote, and both quote marks keep the quote style. The
    // prefix is recognised in capitals too.
    QTest::newRow("address in quotes, on") << "HTML" << true << "<a href=\"HTTP://x.ru\">"
                                           << "52522225"
                                              "4uuuuuuuuuuu45";
    QTest::newRow("address in quotes, off") << "HTML" << false << "<a href=\"http://x.ru\">"
                                            << "52522225"
                                               "44444444444445";
    // The comma ends the address after 13 characters and is drawn as a symbol.
    QTest::newRow("mailto, on") << "HTML" << true << "mailto:a@b.ru,x"
                                << "uuuuuuuuuuuuu5.";
    // In the middle of a word "http" starts no address, so even with underlining on the "//"
    // begins a comment.
    QTest::newRow("address only at a run start") << "HTML" << true << "xhttp://y"
                                                 << ".....5ccc";
    QTest::newRow("runs start words, on") << "HTML" << true << "'a'table"
                                          << "33311111";

    // Numbers: digits, full stops, minus signs, capital E; a second full stop ends the number
    // before the first.
    QTest::newRow("decimal") << "HTML" << false << "3.14"
                             << "nnnn";
    // The first stop turns into a symbol when the second one is met: "1" is a number by itself,
    // and "2.3" starts a new one.
    QTest::newRow("second full stop") << "HTML" << false << "1.2.3"
                                      << "n5nnn";
    QTest::newRow("two full stops in a row") << "HTML" << false << "1..2"
                                             << "n55n";
    QTest::newRow("minus and capital E") << "HTML" << false << "10-5E3"
                                         << "nnnnnn";
    // A small e is no number character, and the 5 after it is not at a word start, so both are
    // plain.
    QTest::newRow("small e ends it") << "HTML" << false << "1e5"
                                     << "n..";
    // The digit in "x1" follows a letter and stays plain; "#" is a symbol, so the digits after it
    // do start a number.
    QTest::newRow("digit not at a word start") << "HTML" << false << "x1 #000000;"
                                               << "..55nnnnnn5";
    QTest::newRow("unit after a number") << "HTML" << false << "12px"
                                         << "nn..";

    // JS: 0 keywords (bold), 1 apostrophe, 2 double quote, 3 symbols.
    QTest::newRow("symbol keywords draw as symbols") << "JS" << false << "if (x) {return;}"
                                                     << "0033.33300000033";
    QTest::newRow("JS block comment") << "JS" << false << "a<!--b-->c"
                                      << ".cccccccc.";

    // Basic and SQL: 0 keywords, 1 double quote, 2 symbols; apostrophe starts a line comment.
    QTest::newRow("SQL apostrophe comment") << "SQL" << false << "enable enum('0', '1') default '1'"
                                            << "......2....2ccccccccccccccccccccc";
    QTest::newRow("Basic apostrophe comment")
        << "Basic" << false << "enable enum('0', '1') default '1'"
        << "......2....2ccccccccccccccccccccc";
    // The list has the entry "FOR NEXT", but the space is a symbol and splits the text, so the two
    // words are coloured by entries of their own.
    QTest::newRow("keyword with a space never matches") << "Basic" << false << "FOR NEXT"
                                                        << "00020000";
    QTest::newRow("Basic block comment") << "Basic" << false << "Dim {x} If"
                                         << "0002ccc200";
    QTest::newRow("SQL keywords any case") << "SQL" << false << "select * FROM t"
                                           << "00000022200002.";

    // CSS: no block comments; its keywords begin with a full stop.
    QTest::newRow("CSS has no block comment") << "CSS" << false << "<!-- q"
                                              << "3.333.";
    // The full stop is a symbol, so "H1" is looked up without it and stays plain, while "color"
    // matches as a property name.
    QTest::newRow("CSS class selector") << "CSS" << false << ".H1 {color: red}"
                                        << "3..330000033...3";
    QTest::newRow("JS reserved words") << "JS" << false << "function f() { if (a) let b; }"
                                       << "000000003.333330033.330003.333";
}

void TestHighlight::colouring() {
    QFETCH(QString, scheme);
    QFETCH(bool, underline);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    std::vector<StyleRun> runs;
    colourLine(byName(scheme), line, LineState::normal(), underline, runs);
    // Checked apart from the pattern, because two unmerged runs of one style would spell the same
    // letters as a single run.
    QVERIFY(wellFormed(runs, int(line.size())));
    QCOMPARE(pattern(runs), expected);
}

void TestHighlight::statesCarryOver_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // The state after the last line, compared once all the lines have been coloured.
    QTest::addColumn<LineState>("end");

    QTest::newRow("block comment over lines")
        << "HTML" << QStringList{"a <!-- b", "c d", "e --> <b>"}
        << QStringList{"25cccccc", "ccc", "ccccc5505"} << LineState::normal();
    QTest::newRow("unclosed block comment runs on")
        << "HTML" << QStringList{"<!--", "<table>", "\"x\""}
        << QStringList{"cccc", "ccccccc", "ccc"} << LineState::blockComment();
    // The open apostrophe carries into the second line and ends at its next one; what follows is
    // coloured normally again, with '+' plain and 1 a number.
    QTest::newRow("quote over lines") << "JS" << QStringList{"x = 'abc", "def' + 1"}
                                      << QStringList{".3331111", "11113.3n"} << LineState::normal();
    // The state remembers which quote is open: 4 is HTML's double quote. Until that character
    // comes, comment markers and keywords on later lines are just quoted text.
    QTest::newRow("unclosed quote runs on")
        << "HTML" << QStringList{"<b title=\"x", "<!-- table", "// y"}
        << QStringList{"50500000544", "4444444444", "4444"} << LineState::quote(4);
    QTest::newRow("line comment ends with its line")
        << "Basic" << QStringList{"' Dim", "Dim"} << QStringList{"ccccc", "000"}
        << LineState::normal();
    QTest::newRow("Basic comment braces") << "Basic" << QStringList{"x { y", "z } End"}
                                          << QStringList{".2ccc", "ccc2000"} << LineState::normal();
    QTest::newRow("a state CSS cannot be in counts as none")
        << "CSS" << QStringList{"a"} << QStringList{"."} << LineState::normal();
}

void TestHighlight::statesCarryOver() {
    QFETCH(QString, scheme);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(LineState, end);
    // The CSS row starts in a block comment, which that scheme does not have.
    LineState state = scheme == "CSS" ? LineState::blockComment() : LineState::normal();
    std::vector<StyleRun> runs;
    for (int i = 0; i < lines.size(); ++i) {
        // Each line starts in the state the line before returned, so the lines have to be coloured
        // in order.
        state = colourLine(byName(scheme), lines[i], state, false, runs);
        QCOMPARE(pattern(runs), expected[i]);
    }
    QCOMPARE(state, end);
}

void TestHighlight::listENeverMatches() {
    const HighlightScheme& css = byName("CSS");
    std::vector<StyleRun> runs;
    // The seven entries of the traditional list; the property names after them do match.
    for (const QString& word : css.element(0).keywords.mid(0, 7)) {
        // Tries each entry alone, before other text and after a letter. For "a.H1" the entry is
        // found at position 1, and only its own characters are examined.
        for (const QString& line : {word, word + " {q}", "a" + word}) {
            colourLine(css, line, LineState::normal(), false, runs);
            // Never as a whole (a property name after the full stop is a word of its own).
            QVERIFY2(pattern(runs).mid(line.indexOf(word), word.size()) !=
                         QString(word.size(), u'0'),
                     qPrintable(line));
        }
    }
}

void TestHighlight::firstKeywordStyleWins() {
    // The two lists share a word in different case, so the expected pattern shows both that case
    // is ignored and that the earlier element takes it.
    ElementStyle first{"first", ElementKind::Keyword, {}, {"Twice", "one"}, {}, {}};
    ElementStyle second{"second", ElementKind::Keyword, {}, {"TWICE", "two"}, {}, {}};
    ElementStyle sym{"symbols", ElementKind::Symbol, {}, {}, {}, " "};
    // The order of this list gives the styles their indexes: "twice" is drawn with 0, "two" with
    // 1, and the spaces with 2.
    const HighlightScheme s("T", "", "", "", {}, {}, {first, second, sym});
    std::vector<StyleRun> runs;
    colourLine(s, u"twice two one", LineState::normal(), false, runs);
    QCOMPARE(pattern(runs), QStringLiteral("0000021112000"));
}

void TestHighlight::bytesColourAsCharacters() {
    // The lexer colours UTF-8 bytes: the same styles, each character's bytes alike.
    const QString line = QStringLiteral("<a href=\"http://сайт.рф\">Ссылка</a> <!-- ё");
    // Each Cyrillic letter takes two bytes in UTF-8, so positions in the two forms drift apart
    // along the line.
    const QByteArray utf8 = line.toUtf8();
    for (bool underline : {false, true}) {
        std::vector<StyleRun> chars, bytes;
        const LineState a = colourLine(byName("HTML"), line, LineState::normal(), underline, chars);
        const LineState b =
            colourLine(byName("HTML"), QByteArrayView(utf8), LineState::normal(), underline, bytes);
        // The line ends inside an open block comment, so the state compared here is not merely the
        // normal one.
        QCOMPARE(a, b);
        QVERIFY(wellFormed(bytes, int(utf8.size())));
        // Equal counts make it valid to index both vectors with one counter in the loop below.
        QCOMPARE(chars.size(), bytes.size());
        for (std::size_t i = 0; i < chars.size(); ++i) {
            QCOMPARE(bytes[i].style, chars[i].style);
            // Turns a character position into a byte position by encoding the text before it: the
            // link text starts at character 25 and byte 31. As wellFormed() rules out gaps, equal
            // starts imply matching lengths too.
            QCOMPARE(bytes[i].start, int(line.left(chars[i].start).toUtf8().size()));
        }
    }
}

// --- Colours from Setting.ini ----------------------------------------------------------------

void TestHighlight::freshSettingsGiveBlack() {
    // Declared before ini, so the directory outlives the object that uses a path in it.
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Setting.ini"));
    // The one key present. The low byte holds red, so 255 reads as QColor(255, 0, 0).
    ini.writeInteger("JSSYNTAX", "SimpleQuote", 255);
    HighlightSchemes s;
    for (int i = 0; i < HighlightSchemes::kCount; ++i)
        s.at(i).setElementColours(QList<QColor>(s.at(i).elementCount(), Qt::red));
    // All elements were set to red just before, so the black expected below can only come from
    // applying the settings: a missing key resets its element instead of leaving it alone.
    s.applySettingColours(ini);
    for (int i = 0; i < HighlightSchemes::kCount; ++i)
        for (int e = 0; e < s.at(i).elementCount(); ++e)
            QCOMPARE(s.at(i).elementColour(e),
                     (i == 1 && e == 1) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // Comment styles are not among the element colours, so neither the red nor the settings touch
    // them.
    QCOMPARE(s.scheme(SchemeId::Html).commentStyle().colour, QColor(0x69, 0x69, 0x69));
    QVERIFY(s.scheme(SchemeId::Html).commentStyle().italic);
}

void TestHighlight::settingColoursRoundTrip() {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Setting.ini"));
    HighlightSchemes a;
    // Both colours have three different channel values, so a mix-up of red and blue would show in
    // the numbers read back.
    a.scheme(SchemeId::Css).setElementColour(0, QColor(0x12, 0x34, 0x56));
    a.scheme(SchemeId::Sql).setElementColour(2, QColor(0xFF, 0x00, 0x80));
    // Stored as red + 256 * green + 65536 * blue, which turns 0x12, 0x34, 0x56 into 0x563412.
    a.writeSettingColours(ini);
    // The CSS and SQL sections use the JS and Basic key names, each in its own section.
    QCOMPARE(ini.readInteger("CSSSYNTAX", "ScriptStandardDefault", -1), 0x563412);
    QCOMPARE(ini.readInteger("SQLSYNTAX", "SymbolsDelimiters", -1), 0x8000FF);
    // With -1 as the default, a result of 0 proves that the key was written: elements left black
    // are stored too.
    QCOMPARE(ini.readInteger("JSSYNTAX", "ScriptStandardDefault", -1), 0);
    HighlightSchemes b;
    // A fresh object starts without the two changed colours, so it can match the first one only by
    // reading them from the file.
    b.applySettingColours(ini);
    for (int i = 0; i < HighlightSchemes::kCount; ++i)
        QCOMPARE(b.at(i).elementColours(), a.at(i).elementColours());
}

void TestHighlight::colourChangesNotifyOnce() {
    HighlightSchemes s;
    HighlightScheme& html = s.scheme(SchemeId::Html);
    QSignalSpy spy(&html, &HighlightScheme::stylesChanged);
    // One colour for each of HTML's six elements; setting the whole list sends a single signal,
    // not six.
    html.setElementColours(QList<QColor>(6, Qt::blue));
    QCOMPARE(spy.count(), 1);
    // Setting the colours already in place is silent, both for the list and for a single element,
    // so the count stays at 1.
    html.setElementColours(QList<QColor>(6, Qt::blue));
    html.setElementColour(0, Qt::blue);
    QCOMPARE(spy.count(), 1);
    // One element that really changes is enough for a second signal.
    html.setElementColour(5, Qt::green);
    QCOMPARE(spy.count(), 2);
}

// Runs the tests under a QCoreApplication, with no GUI application. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_GUILESS_MAIN(TestHighlight)
#include "test_highlight.moc"
