// The Setting.ini shipped in the program folder's data: only the five highlighting sections, a
// readable colour for every element style, and the first start shows them.
#include "app/startup.h"
#include "app/tmain.h"
#include "core/ini_file.h"
#include "core/program_colours.h"
#include "editor/highlighting/colour_settings.h"
#include "editor/highlighting/highlight_scheme.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

// Checks the settings file that ships with the program, first as raw bytes and keys and then
// through a started main window. The expected sections, keys and order come from
// schemeColourKeys(), so a change to that table must be matched in the shipped file. The start
// tests copy the bytes into a fixture folder, start the program there and compare its size and
// colours with what the file says. Two further tests leave the keys out, to fix what the program
// falls back to.
const QString kShipped = QStringLiteral(TW_SOURCE_DIR "/data/Setting.default.ini");

QByteArray shippedBytes() {
    // A file that cannot be opened gives an empty array, not an error, so the first test checks
    // for that before it looks at the contents.
    QFile f(kShipped);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ShippedSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void holdsOnlyTheHighlightingSections() {
        const QByteArray bytes = shippedBytes();
        QVERIFY(!bytes.isEmpty());
        QStringList sections;
        int entries = 0;
        for (const QByteArray& raw : bytes.split('\n')) {
            // Splitting at LF leaves the CR on each piece, and an empty piece after the final LF.
            // A last line without its line end fails too, which matters because other tests append
            // a [MAIN] section straight to these bytes.
            QVERIFY2(raw.isEmpty() || raw.endsWith('\r'), "lines end with CR LF");
            const QByteArray line = raw.trimmed();
            if (line.startsWith('['))
                sections << QString::fromLatin1(line.mid(1, line.size() - 2));
            else if (line.contains('='))
                ++entries;
        }
        QStringList expected;
        int keys = 2; // the first window's size
        for (const SchemeColourKeys& scheme : schemeColourKeys()) {
            expected << scheme.section;
            keys += int(scheme.keys.size());
        }
        expected << QStringLiteral("SIZE");
        // Compares the lists in order, so a section that is moved, repeated or added fails just as
        // a missing one does.
        QCOMPARE(sections, expected);
        QCOMPARE(entries, keys); // twenty colours and the size, nothing else
    }

    void everyColourIsReadableAndDistinct_data() {
        QTest::addColumn<int>("scheme");
        for (int i = 0; i < int(schemeColourKeys().size()); ++i)
            QTest::newRow(qPrintable(schemeColourKeys().at(i).section)) << i;
    }
    void everyColourIsReadableAndDistinct() {
        QFETCH(int, scheme);
        const IniFile ini(kShipped);
        const SchemeColourKeys& keys = schemeColourKeys().at(scheme);
        QSet<QRgb> seen;
        for (const QString& key : keys.keys) {
            // The default of -1 marks a missing key, and black is stored as 0, so the single test
            // for a value above zero catches both.
            const int value = ini.readInteger(keys.section, key, -1);
            QVERIFY2(value > 0, qPrintable(key)); // present, and not black
            // The lowest byte of the stored number is red: 255 becomes QColor(255, 0, 0), as the
            // last test in this class shows.
            const QColor colour = colourFromSetting(value);
            QVERIFY2(twcolors::contrastRatio(colour, Qt::white) >= 4.5, qPrintable(key));
            seen.insert(colour.rgb());
        }
        // Two keys with the same colour add one entry to the set, so its size falls below the
        // number of keys.
        QCOMPARE(int(seen.size()), int(keys.keys.size())); // each kind of text its own colour
    }

    // The comment and number styles are not in the file but meet the user just the same.
    void fixedStylesAreReadable_data() {
        QTest::addColumn<int>("scheme");
        const HighlightSchemes schemes;
        for (int i = 0; i < HighlightSchemes::kCount; ++i)
            QTest::newRow(qPrintable(schemes.at(i).name())) << i;
    }
    void fixedStylesAreReadable() {
        QFETCH(int, scheme);
        const HighlightSchemes schemes;
        const HighlightScheme& s = schemes.at(scheme);
        // Unlike the shipped colours, which are measured against white, these styles are measured
        // against their own background.
        for (const TextStyle& style : {s.commentStyle(), s.numberStyle()})
            QVERIFY2(twcolors::contrastRatio(style.colour, style.background) >= 4.5,
                     qPrintable(style.colour.name()));
    }

    // The first window is big enough for the whole menu bar and a comfortable editor, and it
    // is fitted to the screen; without the keys the built-in 400 x 300 stays.
    void firstStartWindowShowsTheWholeMenuBar() {
        const IniFile shipped(kShipped);
        QCOMPARE(shipped.readInteger("SIZE", "Width", 0), 1000);
        QCOMPARE(shipped.readInteger("SIZE", "Height", 0), 700);
        ProgramFolderFixture folder;
        folder.writeFile("Setting.ini", shippedBytes() + "[MAIN]\r\nLogoOnLoad=0\r\n");
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRect area = w->screen()->availableGeometry();
        const QSize frame = w->frameGeometry().size() - w->size();
        // Takes the smaller value on each axis. With a work area of 1024 x 700 and a frame adding
        // 8 x 28, the expected size would be 1000 x 672.
        QCOMPARE(w->size(), QSize(1000, 700).boundedTo(area.size() - frame));
        QVERIFY(area.contains(w->frameGeometry()));
        auto* bar = w->findChild<QMenuBar*>();
        QVERIFY(bar);
        // Hidden entries and separators are skipped; the rectangle of every other entry must lie
        // wholly inside the bar, so one that was squeezed out fails.
        for (QAction* a : bar->actions())
            if (a->isVisible() && !a->isSeparator())
                QVERIFY2(bar->rect().contains(bar->actionGeometry(a)), qPrintable(a->text()));
        w->document().documentModified.set(false);
    }

    void builtInWindowSizeStaysWithoutTheKeys() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(w->size(), QSize(400, 300));
        w->document().documentModified.set(false);
    }

    void firstStartShowsTheShippedColours() {
        ProgramFolderFixture folder;
        folder.writeFile("Setting.ini", shippedBytes() + "[MAIN]\r\nLogoOnLoad=0\r\n");
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        const IniFile shipped(kShipped);
        for (int i = 0; i < HighlightSchemes::kCount; ++i) {
            // The same index is used for the key table and the window's schemes, and the same
            // position for a key and its element. Both pairs must keep the same order, or colours
            // would be compared with the wrong element.
            const QList<QColor> expected = readSchemeColours(shipped, schemeColourKeys().at(i));
            const HighlightScheme& scheme = w->schemes().at(i);
            QCOMPARE(int(scheme.elements().size()), int(expected.size()));
            for (int e = 0; e < int(expected.size()); ++e)
                QCOMPARE(scheme.elements().at(e).style.colour, expected.at(e));
        }
        w->document().documentModified.set(false);
    }

    void aMissingKeyStillReadsAsBlack() {
        ProgramFolderFixture folder;
        // Only one colour is given. It must reach element 3 of the HTML scheme, while element 0,
        // whose key is absent, turns black. Leaving a key out of the shipped file would therefore
        // show as black text.
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "[HTMLSYNTAX]", "SimpleBracket=255"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        const HighlightScheme& html = w->schemes().scheme(SchemeId::Html);
        QCOMPARE(html.elements().at(3).style.colour, QColor(255, 0, 0));
        QCOMPARE(html.elements().at(0).style.colour, QColor(Qt::black));
        w->document().documentModified.set(false);
    }
};

QTEST_MAIN(ShippedSettingsTest)
#include "test_shipped_settings.moc"
