// The typing help's plain rules: which list the caret is in, closing tags, fold levels, tag
// pairs, the word lists' file and the mark colours.
#include "editor/typing/fold_levels.h"
#include "editor/typing/mark_colours.h"
#include "editor/typing/tag_pair.h"
#include "editor/typing/typing_context.h"
#include "editor/typing/web_names.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace typing;
// Test table cells are held as QVariant, which has to know both types. The macro specialises a Qt
// template, so it stands at global scope and ahead of the first use as a column type.
Q_DECLARE_METATYPE(typing::Language)
Q_DECLARE_METATYPE(typing::ListKind)

namespace {

// "|" marks the caret.
std::string beforeCaret(const QString& marked) {
    // Without a bar indexOf gives -1, and left(-1) returns the whole string, so an unmarked text
    // counts as having its caret at the very end. "<p>x<ta|" becomes "<p>x<ta".
    return marked.left(marked.indexOf(QLatin1Char('|'))).toStdString();
}

// Reads the real word list from the source tree, not a copy made for the test. The result is empty
// both when the file can't be opened and when the parser rejects it, so callers check it with
// QVERIFY before they dereference it.
std::optional<WebNames> shippedNames() {
    QFile file(QStringLiteral(TW_SOURCE_DIR "/data/Typing/web_names.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The view below only borrows this memory, so the array is a named local that lives until the
    // parser has returned.
    const QByteArray bytes = file.readAll();
    return parseWebNames(std::string_view(bytes.constData(), bytes.size()));
}

// Exact, case-sensitive match of a whole entry: "nbsp" and "nbsp;" are two different words here.
// The search is linear and asks for no order, so it also works on lists that are not sorted.
bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data only fills a table, and
// the slot of the same name without the ending then runs once per row. The tests share no members,
// so a row can be added or moved without touching the others.
class TypingRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text up to the caret and the context expected there. On rows of kind None
    // the last three columns are not compared, so their empty strings promise nothing. A plain
    // literal streamed into a row is stored as a QString, which is why it fits the QString
    // columns.
    void context_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Language>("language");
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("attribute");
        const auto H = Language::Html;
        QTest::newRow("after <") << "<|" << H << ListKind::Element << ""
                                 << ""
                                 << "";
        QTest::newRow("element") << "<p>x<ta|" << H << ListKind::Element << "ta"
                                 << ""
                                 << "";
        // The prefix keeps the case that was typed, "TA", while a tag name is expected in small
        // letters, as the row with "<A HR" shows: prefix "HR", tag "a".
        QTest::newRow("capital element") << "<TA|" << H << ListKind::Element << "TA"
                                         << ""
                                         << "";
        QTest::newRow("text") << "<p>ta|" << H << ListKind::None << ""
                              << ""
                              << "";
        // A "<" followed by a space doesn't begin a tag, so the "b" after it is plain text and
        // gets no list.
        QTest::newRow("< space") << "a < b|" << H << ListKind::None << ""
                                 << ""
                                 << "";
        QTest::newRow("doctype") << "<!DOC|" << H << ListKind::None << ""
                                 << ""
                                 << "";
        // An open comment hides the tag inside it. The next row closes the comment first, and the
        // same "<ta" then gets the element list again.
        QTest::newRow("comment") << "<!-- <ta|" << H << ListKind::None << ""
                                 << ""
                                 << "";
        QTest::newRow("after comment") << "<!-- x --><ta|" << H << ListKind::Element << "ta"
                                       << ""
                                       << "";
        QTest::newRow("attribute") << "<a hr|" << H << ListKind::Attribute << "hr"
                                   << "a"
                                   << "";
        QTest::newRow("attribute, tag in capitals") << "<A HR|" << H << ListKind::Attribute << "HR"
                                                    << "a"
                                                    << "";
        QTest::newRow("after a space") << "<a |" << H << ListKind::Attribute << ""
                                       << "a"
                                       << "";
        // Once the quoted value is closed and a space follows, the caret is back among the
        // attribute names of the same tag. The next row expects the same after an unquoted value,
        // which the space alone ends.
        QTest::newRow("second attribute")
            << "<a href=\"x.html\" ta|" << H << ListKind::Attribute << "ta"
            << "a"
            << "";
        QTest::newRow("after a bare value")
            << "<td width=10 al|" << H << ListKind::Attribute << "al"
            << "td"
            << "";
        // No space has followed the name yet, so this is still the element list and the tag column
        // stays empty. With "<a " the name is finished and moves from the prefix to the tag.
        QTest::newRow("tag name being typed") << "<img|" << H << ListKind::Element << "img"
                                              << ""
                                              << "";
        // A value needs the most context: what was typed of it, the element and the attribute,
        // since the words to offer depend on the last two.
        QTest::newRow("value") << "<input type=\"te|" << H << ListKind::AttributeValue << "te"
                               << "input"
                               << "type";
        QTest::newRow("value in single quotes")
            << "<form method='|" << H << ListKind::AttributeValue << ""
            << "form"
            << "method";
        // With a space inside the value no list is wanted, although the caret is still between the
        // quotes.
        QTest::newRow("value with a space") << "<a title=\"one tw|" << H << ListKind::None << ""
                                            << ""
                                            << "";
        // Right behind the closing quote neither a value nor a new attribute has begun; a space
        // has to come first, as in the row "second attribute".
        QTest::newRow("value closed") << "<a target=\"_blank\"|" << H << ListKind::None << ""
                                      << ""
                                      << "";
        // A ">" between quotes must not end the tag. If it did, "hr" would be taken for text and
        // get no list.
        QTest::newRow("value holding >")
            << "<a title=\"a>b\" hr|" << H << ListKind::Attribute << "hr"
            << "a"
            << "";
        QTest::newRow("entity") << "a &nb|" << H << ListKind::Entity << "nb"
                                << ""
                                << "";
        QTest::newRow("entity after &") << "&|" << H << ListKind::Entity << ""
                                        << ""
                                        << "";
        // An ampersand inside a quoted value takes precedence over the value itself: the kind is
        // Entity, the prefix starts behind the "&", and tag and attribute are expected empty.
        QTest::newRow("entity in a value") << "<a title=\"&co|" << H << ListKind::Entity << "co"
                                           << ""
                                           << "";
        QTest::newRow("numeric reference") << "&#16|" << H << ListKind::None << ""
                                           << ""
                                           << "";
        // For an end tag the tag column holds the innermost element still open at the caret: "li"
        // here, and "ul" in the next row, where the "li" has already been closed and "u" is the
        // typed prefix.
        QTest::newRow("end tag") << "<ul><li>x</|" << H << ListKind::EndTag << ""
                                 << "li"
                                 << "";
        QTest::newRow("end tag begun") << "<ul><li>x</li></u|" << H << ListKind::EndTag << "u"
                                       << "ul"
                                       << "";
        // The content of a style element follows the CSS rules although the language is Html.
        // Inside the braces a property is expected, outside them a selector, for which there is no
        // list.
        QTest::newRow("style property")
            << "<style>\r\nbody { col|" << H << ListKind::CssProperty << "col"
            << ""
            << "";
        QTest::newRow("style selector") << "<style>\r\nbo|" << H << ListKind::None << ""
                                        << ""
                                        << "";
        // For a CSS value the attribute column carries the name of the property before the colon,
        // and the tag column stays empty.
        QTest::newRow("style value") << "<style>p { display: fl|" << H << ListKind::CssValue << "fl"
                                     << ""
                                     << "display";
        QTest::newRow("style closed") << "<style>p{}</style><ta|" << H << ListKind::Element << "ta"
                                      << ""
                                      << "";
        // The CSS rules start only behind the ">" of the start tag. Until then "style" is an
        // element like others, with attributes to offer.
        QTest::newRow("style start tag open") << "<style ty|" << H << ListKind::Attribute << "ty"
                                              << "style"
                                              << "";
        // "</" leads out of the CSS rules again, and the element to end is the style, not the body
        // around it.
        QTest::newRow("end of style") << "<body><style>p{}</|" << H << ListKind::EndTag << ""
                                      << "style"
                                      << "";
        QTest::newRow("script word") << "<script>var total; to|" << H << ListKind::JsWord << "to"
                                     << ""
                                     << "";
        QTest::newRow("script string") << "<script>x = \"to|" << H << ListKind::None << ""
                                       << ""
                                       << "";
        QTest::newRow("script comment") << "<script>// to|" << H << ListKind::None << ""
                                        << ""
                                        << "";
        QTest::newRow("css property")
            << "a {\r\n  back|" << Language::Css << ListKind::CssProperty << "back"
            << ""
            << "";
        QTest::newRow("css second property")
            << "a { color: red; fo|" << Language::Css << ListKind::CssProperty << "fo"
            << ""
            << "";
        QTest::newRow("css value") << "a { float: l|" << Language::Css << ListKind::CssValue << "l"
                                   << ""
                                   << "float";
        // Only the last word before the caret is the prefix: of "1px so" that is "so". The
        // property is still found across the earlier word.
        QTest::newRow("css second value")
            << "a { border: 1px so|" << Language::Css << ListKind::CssValue << "so"
            << ""
            << "border";
        QTest::newRow("css selector") << "a { } di|" << Language::Css << ListKind::None << ""
                                      << ""
                                      << "";
        QTest::newRow("css comment") << "a { /* co|" << Language::Css << ListKind::None << ""
                                     << ""
                                     << "";
        // A word that begins with a digit gets no list, neither here nor in the JavaScript row "js
        // number".
        QTest::newRow("css number") << "a { width: 1|" << Language::Css << ListKind::None << ""
                                    << ""
                                    << "";
        QTest::newRow("js word") << "function f() { ret|" << Language::Js << ListKind::JsWord
                                 << "ret"
                                 << ""
                                 << "";
        QTest::newRow("js block comment") << "/* ret|" << Language::Js << ListKind::None << ""
                                          << ""
                                          << "";
        QTest::newRow("js number") << "x = 12|" << Language::Js << ListKind::None << ""
                                   << ""
                                   << "";
        QTest::newRow("plain text") << "<ta|" << Language::None << ListKind::None << ""
                                    << ""
                                    << "";
    }
    // Runs one row of the table through contextAt.
    void context() {
        QFETCH(QString, text);
        QFETCH(Language, language);
        QFETCH(ListKind, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, tag);
        QFETCH(QString, attribute);
        const Context c = contextAt(beforeCaret(text), language);
        QCOMPARE(c.kind, kind);
        // The kind has been compared by now, and with no list to show the other fields have no
        // agreed content, so they are left alone.
        if (kind == ListKind::None)
            return;
        QCOMPARE(QString::fromStdString(c.prefix), prefix);
        QCOMPARE(QString::fromStdString(c.tag), tag);
        QCOMPARE(QString::fromStdString(c.attribute), attribute);
    }

    // Each text is read to its end, and the expected name is that of the element still open there,
    // or an empty string if there is none. Names are expected in small letters whatever the text
    // uses.
    void innermostOpen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("open");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("one") << "<p>text"
                             << "p";
        QTest::newRow("nested") << "<div><ul><li>a"
                                << "li";
        QTest::newRow("closed inner") << "<div><ul><li>a</li></ul>"
                                      << "div";
        QTest::newRow("void left out") << "<p>a<br><img src=x>"
                                       << "p";
        QTest::newRow("self-closed left out") << "<p>a<span/>"
                                              << "p";
        QTest::newRow("case ignored") << "<DIV><P>a</p>"
                                      << "div";
        // The "</div>" finds no "</p>" before it and closes the open "p" along with the "div". So
        // only the later "section" is left; if the "p" held its place, the stack would still have
        // entries from the first block.
        QTest::newRow("unclosed inner closed by outer") << "<div><p>a</div><section>"
                                                        << "section";
        // An end tag without a matching start tag is passed over and must not take the "div" with
        // it.
        QTest::newRow("stray end tag") << "<div></span>"
                                       << "div";
        QTest::newRow("comment left out") << "<div><!-- <p> -->"
                                          << "div";
        QTest::newRow("value holding >") << "<div title=\"a>b\"><em>"
                                         << "em";
        // Inside a script neither the "<b" of the comparison nor the quoted "<p>" may count as a
        // tag; only "</script>" leads back to markup. In the next row the script is never closed
        // and is itself the answer.
        QTest::newRow("script content") << "<div><script>if (a<b) x = '<p>';</script>"
                                        << "div";
        QTest::newRow("inside script") << "<div><script>var p = '<p>'"
                                       << "script";
        QTest::newRow("all closed") << "<p>a</p>"
                                    << "";
    }
    void innermostOpen() {
        QFETCH(QString, text);
        QFETCH(QString, open);
        QCOMPARE(QString::fromStdString(innermostOpenElement(text.toStdString())), open);
    }

    // The name serves both as the row's title and as its data. The second loop holds ordinary
    // elements, so a function that always answers true would fail too.
    void voidElements_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isVoid");
        for (const char* name : {"br", "img", "input", "meta", "link", "hr", "area", "base", "col",
                                 "embed", "source", "track", "wbr"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"p", "div", "table", "script", "a", "b"})
            QTest::newRow(name) << name << false;
    }
    void voidElements() {
        QFETCH(QString, name);
        QFETCH(bool, isVoid);
        QCOMPARE(isVoidElement(name.toStdString()), isVoid);
    }

    // Each text ends where the caret is, mostly just behind a typed ">". The expected string is
    // the element whose end tag should be added, empty if none should be.
    void closingTag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("close");
        QTest::newRow("p") << "<p>"
                           << "p";
        QTest::newRow("capitals") << "<TABLE>"
                                  << "table";
        QTest::newRow("attributes") << "<a href=\"x.html\" target=_blank>"
                                    << "a";
        QTest::newRow("br") << "<br>"
                            << "";
        QTest::newRow("img") << "<img src=\"a.png\">"
                             << "";
        QTest::newRow("input") << "<input type=text>"
                               << "";
        QTest::newRow("meta") << "<meta charset=utf-8>"
                              << "";
        QTest::newRow("link") << "<link rel=stylesheet>"
                              << "";
        QTest::newRow("hr") << "<hr>"
                            << "";
        QTest::newRow("self-closed") << "<span/>"
                                     << "";
        QTest::newRow("end tag") << "<p>x</p>"
                                 << "";
        QTest::newRow("comment") << "<!-- x -->"
                                 << "";
        QTest::newRow("doctype") << "<!DOCTYPE html>"
                                 << "";
        // This ">" is still inside an open quoted value, so the start tag isn't finished and
        // nothing may be closed yet.
        QTest::newRow("inside a value") << "<a title=\"a>"
                                        << "";
        QTest::newRow("text") << "a > b"
                              << "";
        QTest::newRow("inside a comment") << "<!-- <p>"
                                          << "";
        QTest::newRow("style") << "<style>"
                               << "style";
        // The "<b>" looks like a start tag, but in a script it is part of an expression. The row
        // "style" above differs, as there the ">" finishes the style tag itself.
        QTest::newRow("inside a script") << "<script>if (a <b>"
                                         << "";
    }
    void closingTag() {
        QFETCH(QString, text);
        QFETCH(QString, close);
        QCOMPARE(QString::fromStdString(elementToClose(text.toStdString(), Language::Html)), close);
        // The same texts taken as CSS must give nothing, including the rows that do close an
        // element in Html.
        QVERIFY(elementToClose(text.toStdString(), Language::Css).empty());
    }

    // The first argument is the text behind the caret. Blanks and line ends before the end tag are
    // skipped and case is ignored, but the name must match as a whole, so "</pre>" doesn't count
    // for "p", and other text in between means the tag doesn't follow.
    void endTagAlreadyThere() {
        QVERIFY(endTagFollows("</p>", "p"));
        QVERIFY(endTagFollows("\r\n  </P>", "p"));
        QVERIFY(!endTagFollows("</pre>", "p"));
        QVERIFY(!endTagFollows("x</p>", "p"));
        QVERIFY(!endTagFollows("", "p"));
    }

    // A line's level is the depth at its start, so a closing line still belongs to the fold it
    // ends: "</body>" stays at 2 and "</html>" at 1. A header is a line that opens something it
    // doesn't close itself; "<p>one</p>" is therefore none.
    void foldLevels_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QList<bool>>("headers");
        using L = QList<int>;
        using F = QList<bool>;
        QTest::newRow("html") << Language::Html
                              << QStringList{"<html>",        "<body>",  "<p>one</p>", "<br>",
                                             "<img src=x />", "</body>", "</html>"}
                              << L{0, 1, 2, 2, 2, 2, 1} << F{1, 1, 0, 0, 0, 0, 0};
        QTest::newRow("html comment") << Language::Html << QStringList{"<!--", "<p>", "-->", "<p>"}
                                      << L{0, 1, 1, 0} << F{1, 0, 0, 1};
        // The first line is already a header although its ">" comes only on the second, so an
        // unfinished tag has to be carried over in the state between lines.
        QTest::newRow("tag across lines")
            << Language::Html << QStringList{"<div", " class=\"a\">", "x", "</div>"}
            << L{0, 1, 1, 1} << F{1, 0, 0, 0};
        // The "/>" on the second line takes back the level that "<div" had opened, and the "<p>"
        // after it is at 0 again.
        QTest::newRow("self-closed across lines")
            << Language::Html << QStringList{"<div", "/>", "<p>"} << L{0, 1, 0} << F{1, 0, 1};
        QTest::newRow("style") << Language::Html
                               << QStringList{"<style>", "p {",      "color: red; /* { */",
                                              "}",       "</style>", "<p>"}
                               << L{0, 1, 2, 2, 1, 0} << F{1, 1, 0, 0, 0, 1};
        // "} else {" closes one block and opens another. It starts at depth 2, drops to 1 and
        // rises to 2; as a header it takes the lower level, 1, so that it lines up with its "if".
        // The braces in the string and in the comment on the line before count for nothing.
        QTest::newRow("script") << Language::Html
                                << QStringList{"<script>", "if (a) {", "s = '}';  // }",
                                               "} else {", "}",        "</script>"}
                                << L{0, 1, 2, 1, 2, 1} << F{1, 1, 0, 1, 0, 0};
        QTest::newRow("css") << Language::Css
                             << QStringList{"/*", " note", "*/", "a {", " color: red;", "}"}
                             << L{0, 1, 1, 0, 1, 1} << F{1, 0, 0, 1, 0, 0};
        // The "<p>" in the string must not open a level, as there is no markup in a JavaScript
        // file.
        QTest::newRow("js") << Language::Js
                            << QStringList{"function f() {", "  return \"<p>\";", "}", "f();"}
                            << L{0, 1, 1, 0} << F{1, 0, 0, 0};
    }
    void foldLevels() {
        QFETCH(Language, language);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, levels);
        QFETCH(QList<bool>, headers);
        // foldLine sees one line at a time. All it knows of the earlier lines is this state, which
        // starts from kFoldStart and must be handed on in line order.
        std::uint32_t state = kFoldStart;
        QList<int> gotLevels;
        QList<bool> gotHeaders;
        for (const QString& line : lines) {
            const std::string bytes = line.toStdString();
            const FoldLine fold = foldLine(state, bytes, language);
            gotLevels << fold.level;
            gotHeaders << fold.header;
            // Without this step each line would be read as the first of the document, and open
            // elements, blocks and comments would be forgotten at the line's end.
            state = fold.endState;
        }
        QCOMPARE(gotLevels, levels);
        QCOMPARE(gotHeaders, headers);
    }

    // Positions count in the text without the bar. In "<d|iv><p></p></div>" the bar goes away,
    // "<div>" takes 0 to 4, "<p>" 5 to 7 and "</p>" 8 to 11, so the partner starts at 12.
    void tagPairs_data() {
        QTest::addColumn<QString>("text"); // "|" the caret
        QTest::addColumn<int>("at");       // start of the tag at the caret, -1 for none
        QTest::addColumn<int>("partner");
        QTest::newRow("in start tag") << "<d|iv><p></p></div>" << 0 << 12;
        QTest::newRow("on <") << "|<div><p></p></div>" << 0 << 12;
        QTest::newRow("after >") << "<div>|x</div>" << 0 << 6;
        // Caret 5 touches two tags, the end of "<div>" and the start of "<p>". The tag that begins
        // at the caret wins, so the pair is 5 and 8. In the row before only text follows, and the
        // tag just ended is taken.
        QTest::newRow("on the inner <") << "<div>|<p></p></div>" << 5 << 8;
        // Pairs are found by nesting, not by the nearest equal name: the last "</div>" at 16
        // belongs to the first "<div>" at 0, while the inner ones at 5 and 10 belong together.
        QTest::newRow("nested same name") << "<div><div></div></d|iv>" << 16 << 0;
        QTest::newRow("inner") << "<div><div|></div></div>" << 5 << 10;
        QTest::newRow("void") << "<p><b|r></p>" << -1 << -1;
        QTest::newRow("self-closed") << "<p><x|/></p>" << -1 << -1;
        QTest::newRow("no partner") << "<p|>text" << -1 << -1;
        QTest::newRow("text") << "<p>te|xt</p>" << -1 << -1;
        // The "</b>" inside the comment, at 8, is not a partner; the real one starts at 16, and
        // its own partner is at 0.
        QTest::newRow("comment skipped") << "<b><!-- </b> --></|b>" << 16 << 0;
    }
    void tagPairs() {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, partner);
        // The position is taken before the bar is removed and is then also the caret's place in
        // the clean text. It counts QString characters but is used as a byte offset, so the rows
        // have to stay plain ASCII.
        const int caret = int(text.indexOf(QLatin1Char('|')));
        const std::string bytes = QString(text).remove(QLatin1Char('|')).toStdString();
        const auto pair = tagPairAt(bytes, std::size_t(caret));
        // A caret on text, a void or self-closed element, or a tag without a partner must give no
        // pair at all, not one with a half left blank.
        if (at < 0) {
            QVERIFY(!pair);
            return;
        }
        QVERIFY(pair);
        QCOMPARE(int(pair->at.start), at);
        QCOMPARE(int(pair->partner.start), partner);
        // The end is one past the tag's last character: for "<div>" at 0 it is 5, and byte 4 is
        // the ">".
        QCOMPARE(bytes[pair->at.end - 1], '>');
        QCOMPARE(bytes[pair->partner.end - 1], '>');
    }

    // Checks the shipped file itself. The number of entities is exact, so adding or removing one
    // in the file means changing it here; elements and CSS names have only a lower bound and may
    // grow.
    void shippedWordLists() {
        const auto names = shippedNames();
        QVERIFY(names);
        QCOMPARE(int(names->entities.size()), 2231);
        QVERIFY(contains(names->entities, "nbsp;"));
        QVERIFY(contains(names->entities, "nbsp")); // the legacy form without ";"
        QVERIFY(contains(names->elements, "table"));
        QVERIFY(names->elements.size() > 100);
        QVERIFY(names->css.size() > 500);
        QVERIFY(contains(names->jsKeywords, "function"));
    }

    // Each row names one word that must be in the list and one that must not. An empty "offered"
    // leaves only the second check.
    void lists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("notOffered");
        const auto H = Language::Html;
        QTest::newRow("<ta") << "<ta|" << H << "table"
                             << "div";
        QTest::newRow("<a hr") << "<a hr|" << H << "href"
                               << "class";
        QTest::newRow("global attribute") << "<a cl|" << H << "class"
                                          << "href";
        QTest::newRow("event attribute") << "<p oncl|" << H << "onclick"
                                         << "onload2";
        // "href" does match the prefix "hr", so only the element can keep it out: it belongs to
        // "a", not to "p".
        QTest::newRow("own attributes only") << "<p hr|" << H << ""
                                             << "href";
        QTest::newRow("value") << "<input type=\"ch|" << H << "checkbox"
                               << "text";
        QTest::newRow("global value") << "<p dir=\"|" << H << "rtl"
                                      << "_blank";
        QTest::newRow("target") << "<a target=\"_b|" << H << "_blank"
                                << "_self";
        QTest::newRow("&nb") << "&nb|" << H << "nbsp;"
                             << "amp;";
        // Entities are matched with their case, since "Alpha;" and "alpha;" are different
        // characters.
        QTest::newRow("entity case") << "&Al|" << H << "Alpha;"
                                     << "alpha;";
        QTest::newRow("end tag") << "<ul><li>a</|" << H << "li"
                                 << "ul";
        QTest::newRow("css property") << "a { backg|" << Language::Css << "background-color"
                                      << "color";
        QTest::newRow("css keyword") << "a { display: |" << Language::Css << "flex"
                                     << "red2";
        QTest::newRow("js keyword") << "fun|" << Language::Js << "function"
                                    << "for";
    }
    // Takes the whole way from marked text to finished list: contextAt finds the kind and prefix,
    // and listFor picks the words from the shipped file.
    void lists() {
        QFETCH(QString, text);
        QFETCH(Language, language);
        QFETCH(QString, offered);
        QFETCH(QString, notOffered);
        const auto names = shippedNames();
        QVERIFY(names);
        const auto list = listFor(contextAt(beforeCaret(text), language), *names);
        if (!offered.isEmpty())
            QVERIFY2(contains(list, offered.toStdString()), qPrintable(offered));
        QVERIFY(!contains(list, notOffered.toStdString()));
        // Entity lists are left out because they put "nbsp;" before "nbsp", while plain string
        // order puts the shorter one first.
        if (!text.startsWith(QLatin1Char('&')))
            QVERIFY(std::is_sorted(list.begin(), list.end()));
    }

    // Both forms fit the prefix, and the one with the semicolon has to come first. The context is
    // built by hand, so this tests listFor without contextAt.
    void fullEntityNameFirst() {
        const auto names = shippedNames();
        QVERIFY(names);
        const auto list = listFor(Context{ListKind::Entity, "nbs", {}, {}}, *names);
        QCOMPARE(list, (std::vector<std::string>{"nbsp;", "nbsp"}));
    }

    // Words come from the document itself, up to the given position; the unfinished word there is
    // left out, or it would be offered as its own completion.
    void documentWords() {
        const std::string text = "var total = 1; tot = total + totalize(2); to";
        const auto words = wordsOf(text, text.size());
        QVERIFY(contains(words, "total"));
        QVERIFY(contains(words, "totalize"));
        QVERIFY(contains(words, "tot"));
        QVERIFY(!contains(words, "to")); // the word being typed
        Context c{ListKind::JsWord, "tot", {}, {}};
        const auto list = listFor(c, WebNames{}, words);
        // The empty WebNames leaves only the document's words. "var" falls to the prefix, "total"
        // appears once although the text has it twice, and "tot" stays because it also stands
        // complete in the text.
        QCOMPARE(list, (std::vector<std::string>{"tot", "total", "totalize"}));
    }

    // Each row fails at a different point: no content, a wrong first line, a section name that
    // isn't known, and a file that starts well but lacks the other lists. All must be refused as a
    // whole, not read in part.
    void corruptWordLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("wrong first line") << QByteArray("names\n[elements]\na\n");
        QTest::newRow("unknown section") << QByteArray("Tagwrighter web names 1\n[other]\na\n");
        QTest::newRow("lists missing") << QByteArray("Tagwrighter web names 1\n[elements]\na\n");
        // The length is given because the data starts with a zero byte. Without it QByteArray
        // would stop there and the row would only repeat "empty".
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
    }
    void corruptWordLists() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseWebNames(std::string_view(bytes.constData(), bytes.size())));
    }

    // Papers from both ends of the brightness scale and from between, where neither a light nor a
    // dark mark has much room.
    void markColours_data() {
        QTest::addColumn<QColor>("paper");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("navy") << QColor(0, 0, 0x80);
        QTest::newRow("silver") << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("grey") << QColor(0x80, 0x80, 0x80);
        QTest::newRow("yellow") << QColor(Qt::yellow);
        QTest::newRow("dark slate") << QColor(0x2B, 0x2B, 0x2B);
    }
    void markColours() {
        QFETCH(QColor, paper);
        // No particular colour is expected, only enough contrast with the paper, so the choice of
        // colours can change without touching this test.
        QVERIFY(contrastRatio(markColour(paper), paper) >= 3.0);
    }
};

// Starts only a QCoreApplication, so the test needs no display. QColor is a plain value and works
// without a GUI application; a test with widgets or pixmaps would need QTEST_MAIN. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TypingRulesTest)
#include "test_typing_rules.moc"
