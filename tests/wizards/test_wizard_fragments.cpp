// The texts the three wizards generate.

#include "wizards/css_preview.h"
#include "wizards/wizard_fragments.h"

#include <QTest>

using namespace wizard_fragments;

namespace {

// Non-ASCII on purpose of the comparison: the same constant goes in as the author and into the
// expected text, so the Cyrillic letters must come out unaltered.
const QString kAuthor = QStringLiteral("Пользователь");

QString charsetLine(const char* charset) {
    return QStringLiteral("<Meta Http-equiv=\"Content-Type\" Content=\"text/html; charset=") +
           QLatin1String(charset) + QStringLiteral("\">");
}

// Builds the expected six lines of a meta-tag fragment. The values are pasted in as given, so a
// row's expected text holds its inputs character for character, and an empty value still gives its
// line with Content="".
QString metaLines(const QString& title, const char* charset, const QString& author,
                  const QString& mail, const QString& description, const QString& keywords) {
    // join() puts the line feed between the elements and not after the last, so six elements give
    // five line feeds and no trailing one.
    return QStringList{QStringLiteral("<Title>") + title + QStringLiteral("</Title>"),
                       charsetLine(charset),
                       QStringLiteral("<Meta name=\"author\" Content=\"") + author + "\">",
                       QStringLiteral("<Meta name=\"Reply-to\" Content=\"") + mail + "\">",
                       QStringLiteral("<Meta name=\"description\" Content=\"") + description +
                           "\">",
                       QStringLiteral("<Meta name=\"keywords\" Content=\"") + keywords + "\">"}
        .join(QLatin1Char('\n'));
}

// Returns a fresh value, so a row can alter one field of its copy without touching the other rows.
// The size is text without a unit: "10" here becomes "10pt" in the rules.
CssStyle defaults() {
    return {.font = QStringLiteral("Arial"),
            .text = QStringLiteral("#000080"),
            .background = QStringLiteral("#A6CAF0"),
            .size = QStringLiteral("10"),
            .underlineNormalLinks = true,
            .link = QStringLiteral("#008000"),
            .active = QStringLiteral("#FF0000")};
}

} // namespace

// Lets Qt's metatype system carry CssStyle as a test column. The macro specialises a Qt template,
// so it has to stand outside every namespace and use the qualified name.
Q_DECLARE_METATYPE(wizard_fragments::CssStyle)

class WizardFragmentsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot named like a test plus "_data" first, then runs the test once per row.
    // The values of a row must follow the order of the addColumn() calls.
    void metaTags_data() {
        QTest::addColumn<QString>("title");
        // Index into encodingEntries(), with -1 for no choice. Both -1 and 0 are expected to give
        // Windows-1251.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("expected");
        const QString mail = QStringLiteral("user@example.com");
        QTest::newRow("defaults") << "Name" << -1 << mail << ""
                                  << metaLines("Name", "Windows-1251", kAuthor, mail, "", "");
        QTest::newRow("first entry is no entry")
            << "Name" << 0 << mail << ""
            << metaLines("Name", "Windows-1251", kAuthor, mail, "", "");
        // Index 1 is the KOI8-R entry. The row also leaves the mail empty and fills the keywords,
        // which checks that the two land in their own lines.
        QTest::newRow("koi8-r") << "T" << 1 << ""
                                << "a,b" << metaLines("T", "koi8-r", kAuthor, "", "", "a,b");
        QTest::newRow("cp866") << "T" << 2 << ""
                               << "" << metaLines("T", "cp866", kAuthor, "", "", "");
        QTest::newRow("utf-8") << "T" << 3 << ""
                               << "" << metaLines("T", "utf-8", kAuthor, "", "", "");
        QTest::newRow("Windows-1252") << "T" << 4 << ""
                                      << "" << metaLines("T", "Windows-1252", kAuthor, "", "", "");
        // The mail is a lone x with a space on both sides, and the expected line keeps both
        // spaces: nothing is trimmed.
        QTest::newRow("quote and brackets unchanged")
            << "a\"b<i>" << -1 << " x "
            << "" << metaLines("a\"b<i>", "Windows-1251", kAuthor, " x ", "", "");
    }
    void metaTags() {
        QFETCH(QString, title);
        QFETCH(int, entry);
        QFETCH(QString, mail);
        QFETCH(QString, keywords);
        QFETCH(QString, expected);
        // The description is a null QString in all rows, and the expected line for it is the same
        // as for an empty text.
        const QString fragment = metaTagFragment({.title = title,
                                                  .encodingEntry = entry,
                                                  .author = kAuthor,
                                                  .mail = mail,
                                                  .description = QString(),
                                                  .keywords = keywords});
        QCOMPARE(fragment, expected);
        // States the line structure directly, without the help of metaLines(): a changed separator
        // in both the helper and the code would pass the comparison above but fail here.
        QCOMPARE(fragment.count(QLatin1Char('\n')), 5); // LF between lines, none after line 6
        QVERIFY(!fragment.contains(QLatin1Char('\r')));
    }

    // The order is part of the contract, because the rows of metaTags pass an entry by its
    // position: 1 stands for koi8-r, 2 for cp866, 3 for utf-8 and 4 for Windows-1252.
    void encodingEntriesInOrder() {
        QCOMPARE(encodingEntries(),
                 QStringList({"Кириллица (Windows)", "Кириллица (KOI8-R)", "Кириллица (DOS)",
                              "Многоязыковая (UTF-8)", "Западноевропейский (Windows)"}));
        // Five entries have the indexes 0 to 4, so 5 is the first one past the end. It falls back
        // to Windows-1251, as -1 does.
        QCOMPARE(charsetOf(5), QStringLiteral("Windows-1251"));
    }

    // Width and height are text columns, since the wizard's fields are passed on as typed. The
    // seven features are packed into one number to keep the rows short.
    void popupWindow_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("ticked"); // bit i: feature i
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults")
            << "600"
            << "400"
            << "http://" << 0
            << "<A HREF=\"#nul\" ONCLICK=\"window.open('http://','','Toolbar=0,Location=0,"
               "Directories=0,Status=0,Menubar=0,Scrollbars=0,Resizable=0,Width=600,"
               "Height=400');\">Name</A>";
        // 0x7F has bits 0 to 6 set, one for each of the seven features from Toolbar to Resizable.
        QTest::newRow("every box")
            << "600"
            << "400"
            << "http://" << 0x7F
            << "<A HREF=\"#nul\" ONCLICK=\"window.open('http://','','Toolbar=1,Location=1,"
               "Directories=1,Status=1,Menubar=1,Scrollbars=1,Resizable=1,Width=600,"
               "Height=400');\">Name</A>";
        // 0x60 is 32 + 64, so bits 5 and 6 are set: the sixth and seventh names, Scrollbars and
        // Resizable.
        QTest::newRow("scrollbars and resizable")
            << "600"
            << "400"
            << "http://" << 0x60
            << "<A HREF=\"#nul\" ONCLICK=\"window.open('http://','','Toolbar=0,Location=0,"
               "Directories=0,Status=0,Menubar=0,Scrollbars=1,Resizable=1,Width=600,"
               "Height=400');\">Name</A>";
        // No number is parsed from the sizes: "abc" comes out as Width=abc, and an empty height
        // leaves Height= with nothing after it.
        QTest::newRow("abc width, empty height")
            << "abc"
            << ""
            << "http://" << 0
            << "<A HREF=\"#nul\" ONCLICK=\"window.open('http://','','Toolbar=0,Location=0,"
               "Directories=0,Status=0,Menubar=0,Scrollbars=0,Resizable=0,Width=abc,"
               "Height=');\">Name</A>";
        // Bit 0 alone is set here, which ties the lowest bit to the first name: Toolbar=1 and the
        // other six 0.
        QTest::newRow("quote in the address")
            << "1"
            << "2"
            << "a'b" << 0x01
            << "<A HREF=\"#nul\" ONCLICK=\"window.open('a'b','','Toolbar=1,Location=0,"
               "Directories=0,Status=0,Menubar=0,Scrollbars=0,Resizable=0,Width=1,"
               "Height=2');\">Name</A>";
    }
    void popupWindow() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, url);
        QFETCH(int, ticked);
        QFETCH(QString, expected);
        PopupWindow p{.url = url, .width = width, .height = height, .name = QStringLiteral("Name")};
        // Unpacks the bits into the feature flags. With 0x60, i = 5 gives 0x60 >> 5 = 3, whose
        // lowest bit is 1, while i = 4 gives 6, whose lowest bit is 0.
        for (int i = 0; i < 7; ++i)
            p.features[i] = (ticked >> i) & 1;
        QCOMPARE(popupWindowFragment(p), expected);
    }

    void cssRules_data() {
        QTest::addColumn<CssStyle>("style");
        QTest::addColumn<QStringList>("expected");
        // The text colour goes to Body and Td, the link colour to Link and Visited, the active
        // colour to Active and Hover. With underlineNormalLinks set, the first pair of links is
        // underlined and the second is not.
        QTest::newRow("defaults")
            << defaults()
            << QStringList{"Body {background-color: #A6CAF0; font-family: Arial; font-size: 10pt; "
                           "color: #000080;}",
                           "Td {font-family: Arial; font-size: 10pt; color: #000080;}",
                           "A:Link {color: #008000; text-decoration: underline;}",
                           "A:Visited {color: #008000; text-decoration: underline;}",
                           "A:Active {color: #FF0000; text-decoration: none;}",
                           "A:Hover {color: #FF0000; text-decoration: none;}"};
        // Differs from the defaults in the one flag, so a change anywhere but in the four
        // text-decoration values is an error.
        CssStyle swapped = defaults();
        swapped.underlineNormalLinks = false;
        QTest::newRow("second radio button swaps the decorations")
            << swapped
            << QStringList{"Body {background-color: #A6CAF0; font-family: Arial; font-size: 10pt; "
                           "color: #000080;}",
                           "Td {font-family: Arial; font-size: 10pt; color: #000080;}",
                           "A:Link {color: #008000; text-decoration: none;}",
                           "A:Visited {color: #008000; text-decoration: none;}",
                           "A:Active {color: #FF0000; text-decoration: underline;}",
                           "A:Hover {color: #FF0000; text-decoration: underline;}"};
        // The fields are plain text to the generator: an empty colour leaves "color: ;", a colour
        // name stands where a code would, and a font name with spaces gets no quotes.
        CssStyle typed = defaults();
        typed.text = QString();
        typed.link = QStringLiteral("red");
        typed.size = QStringLiteral("11");
        typed.font = QStringLiteral("Times New Roman");
        QTest::newRow("typed values unchanged")
            << typed
            << QStringList{"Body {background-color: #A6CAF0; font-family: Times New Roman; "
                           "font-size: 11pt; color: ;}",
                           "Td {font-family: Times New Roman; font-size: 11pt; color: ;}",
                           "A:Link {color: red; text-decoration: underline;}",
                           "A:Visited {color: red; text-decoration: underline;}",
                           "A:Active {color: #FF0000; text-decoration: none;}",
                           "A:Hover {color: #FF0000; text-decoration: none;}"};
    }
    void cssRules() {
        QFETCH(CssStyle, style);
        QFETCH(QStringList, expected);
        // The namespace has to be spelled out: inside this class the bare name cssRules finds the
        // test slot and not the function under test.
        QCOMPARE(wizard_fragments::cssRules(style), expected);
    }

    // Here the last line is ended too, unlike the meta-tag fragment, which stops without a line
    // break.
    void cssFileEndsEveryLineWithCrLf() {
        QCOMPARE(cssFileText({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
    }

    void colourCodes_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("code");
        QTest::newRow("sky blue") << QColor(0xA6, 0xCA, 0xF0) << "#A6CAF0";
        QTest::newRow("navy") << QColor(0, 0, 0x80) << "#000080";
        // Three different channels show the order red, green, blue. 0x01 and 0x0A must come out as
        // 01 and 0A: two digits with a leading zero, in capitals.
        QTest::newRow("red first") << QColor(0xFF, 0x01, 0x0A) << "#FF010A";
        QTest::newRow("black") << QColor(Qt::black) << "#000000";
    }
    void colourCodes() {
        QFETCH(QColor, colour);
        QFETCH(QString, code);
        QCOMPARE(colourCode(colour), code);
    }

    // The flags are byte arrays, so the rows name QByteArray explicitly: a bare string literal
    // would be stored as a QString and not fit the column.
    void noSandboxOnlyForRoot_data() {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("user") << QByteArray() << false << QByteArray();
        QTest::newRow("user keeps flags")
            << QByteArray("--disable-gpu") << false << QByteArray("--disable-gpu");
        QTest::newRow("root") << QByteArray() << true << QByteArray("--no-sandbox");
        // The new flag goes after the existing ones, parted by one space.
        QTest::newRow("root adds")
            << QByteArray("--disable-gpu") << true << QByteArray("--disable-gpu --no-sandbox");
        // A flag that is already there is not added again, so applying the function to its own
        // result changes nothing here.
        QTest::newRow("root once")
            << QByteArray("--no-sandbox") << true << QByteArray("--no-sandbox");
    }
    // Whether the user is root comes in as an argument, so both cases can be tested from an
    // ordinary account.
    void noSandboxOnlyForRoot() {
        QFETCH(QByteArray, existing);
        QFETCH(bool, root);
        QFETCH(QByteArray, expected);
        QCOMPARE(chromiumFlags(existing, root), expected);
    }
};

// A QCoreApplication is enough, as the tests use strings, byte arrays and QColor but no widgets.
// The .moc include must follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(WizardFragmentsTest)
#include "test_wizard_fragments.moc"
