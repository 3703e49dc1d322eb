// The CSS wizard's preview, rendered offscreen by the browser engine: what the rules say is
// what the sample page shows.

#include "app/startup.h"
#include "app/tmain.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "wizards/colour_list_box.h"
#include "wizards/css_preview.h"
#include "wizards/css_wizard.h"
#include "wizards/preview_pane.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What the checks need from one grab of the preview. An untouched Picture has an invalid corner
// colour and no counted pixels, so it matches none of the expected pictures.
struct Picture {
    QColor corner; // body background, in the page's margin
    int green = 0; // pixels of the default link colour #008000
    int red = 0;   // pixels of #FF0000
};

// Each channel may be off by up to 39, which takes in the softened edges of letters. For #008000
// the pixel (30, 140, 10) counts, while (0, 168, 0) is off by 40 and doesn't.
bool near(const QColor& c, int r, int g, int b) {
    return qAbs(c.red() - r) < 40 && qAbs(c.green() - g) < 40 && qAbs(c.blue() - b) < 40;
}

Picture look(QWidget* view) {
    const QImage image = view->grab().toImage();
    Picture p;
    // A widget that has nothing to grab yet gives an empty picture, and waitFor simply tries
    // again.
    if (image.isNull())
        return p;
    p.corner = image.pixelColor(2, 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bool adds 0 or 1, so this counts the matching pixels.
            p.green += near(c, 0x00, 0x80, 0x00);
            p.red += near(c, 0xFF, 0x00, 0x00);
        }
    return p;
}

// Waits for the picture to satisfy `ok`; on failure leaves it in the temporary folder.
bool waitFor(QWidget* view, const std::function<bool(const Picture&)>& ok, const char* name) {
    // Up to 300 looks with 50 ms between them, at least 15 seconds in all. qWait keeps the event
    // loop running, without which the page could not be drawn in the meantime.
    for (int i = 0; i < 300; ++i) {
        if (ok(look(view)))
            return true;
        QTest::qWait(50);
    }
    const QString path = QDir::temp().filePath(QStringLiteral("%1.png").arg(QLatin1String(name)));
    view->grab().save(path);
    qWarning("picture left in %s", qPrintable(path));
    return false;
}

} // namespace

// Each test starts the program on a folder of its own and opens the wizard through its menu
// action. The work happens in the handler given to the prompter, and its results come back through
// captured locals that are read once trigger() has returned.
class CssPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void previewShowsWhatTheRulesSay() {
        ProgramFolderFixture folder;
        QFile sample(QStringLiteral(TW_SOURCE_DIR "/data/Setting/CreateCSS/show.html"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        folder.writeFile(QStringLiteral("Setting/CreateCSS/show.html"), sample.readAll());
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());

        // Stays false on each early return from the handler, which then fails the test at the end.
        // QVERIFY can't be used inside, since it returns without a value and the handler must
        // return an int.
        bool checked = false;
        prompter.onWindow(QStringLiteral("TCreateCSS"), [&](QDialog& dialog) {
            auto& css = static_cast<TCreateCSS&>(dialog);
            dialog.show();
            PreviewPane* pane = css.preview().pane();
            if (!pane) {
                if (auto* why = dialog.findChild<QLabel*>(QStringLiteral("PreviewError")))
                    qWarning("%s", qPrintable(why->text()));
                return 0;
            }
            if (!QTest::qWaitFor([pane] { return pane->finishedLoads() >= 1; }, 60000))
                return 0;
            QWidget* view = pane->widget();
            const bool first = waitFor(
                view,
                [](const Picture& p) {
                    // Requiring no red at all here makes sure that red found later comes from the
                    // change and was not on the page before.
                    return p.corner == QColor(0xA6, 0xCA, 0xF0) && p.green > 20 && p.red == 0;
                },
                "css_preview_defaults");
            if (!first)
                return 0;

            QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton2")),
                              Qt::LeftButton);
            dialog.findChild<ColourListBox*>(QStringLiteral("ColorBox3"))
                ->setColour(QColor(0xFF, 0x00, 0x00));
            checked = waitFor(
                view,
                [](const Picture& p) {
                    // The background must be unchanged and the green gone entirely, so a page that
                    // is only partly redrawn doesn't pass.
                    return p.corner == QColor(0xA6, 0xCA, 0xF0) && p.green == 0 && p.red > 20;
                },
                "css_preview_red_links");
            dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            return 0;
        });
        w->commands().action(CommandId::CssStyleWizard)->trigger();
        QVERIFY(checked);
    }

    // Without the sample page the pane says why it is empty; with it again, the page is back.
    void missingSamplePageIsExplained() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"});
        // Makes sure the wizard finds no sample page. If there was none to begin with, remove just
        // returns false.
        QFile::remove(folder.path(QStringLiteral("Setting/CreateCSS/show.html")));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QString said;
        bool paneBack = false;
        prompter.onWindow(QStringLiteral("TCreateCSS"), [&](QDialog& dialog) {
            dialog.show();
            PreviewPane* pane = static_cast<TCreateCSS&>(dialog).preview().pane();
            auto* notice = dialog.findChild<QLabel*>(QStringLiteral("PreviewNotice"));
            if (!pane || !notice)
                return 0;
            // The text is kept only if the notice has really taken the pane's place; otherwise it
            // stays empty and the check for the path fails.
            if (notice->isVisible() && !pane->widget()->isVisible())
                said = notice->text();
            QFile sample(QStringLiteral(TW_SOURCE_DIR "/data/Setting/CreateCSS/show.html"));
            if (sample.open(QIODevice::ReadOnly))
                folder.writeFile(QStringLiteral("Setting/CreateCSS/show.html"), sample.readAll());
            // The file alone changes nothing on screen; typing in the box makes the wizard renew
            // the preview. The result is read at once, without waiting, so the pane has to be back
            // by the end of the key event.
            QTest::keyClicks(dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1")), "x");
            paneBack = !notice->isVisible() && pane->widget()->isVisible();
            return 0;
        });
        w->commands().action(CommandId::CssStyleWizard)->trigger();
        QVERIFY2(said.contains(QDir::toNativeSeparators(
                     folder.path(QStringLiteral("Setting/CreateCSS/show.html")))),
                 qPrintable(said));
        QVERIFY(paneBack);
        // A missing sample is explained in the pane only and must not raise a message box as well.
        QVERIFY(prompter.messages.isEmpty());
    }

    // The folder gone while the sample is shown: no sample any more, one message.
    void previewEmptiedWhenStyleSheetCannotBeWritten() {
        ProgramFolderFixture folder;
        QFile sample(QStringLiteral(TW_SOURCE_DIR "/data/Setting/CreateCSS/show.html"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        folder.writeFile(QStringLiteral("Setting/CreateCSS/show.html"), sample.readAll());
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());

        bool emptied = false;
        prompter.onWindow(QStringLiteral("TCreateCSS"), [&](QDialog& dialog) {
            dialog.show();
            PreviewPane* pane = static_cast<TCreateCSS&>(dialog).preview().pane();
            if (!pane || !QTest::qWaitFor([pane] { return pane->finishedLoads() >= 1; }, 60000))
                return 0;
            // Remembered before the folder goes, so that the wait below can tell a new load from
            // those already finished.
            const int loads = pane->finishedLoads();
            if (!waitFor(
                    pane->widget(),
                    [](const Picture& p) { return p.corner == QColor(0xA6, 0xCA, 0xF0); },
                    "css_preview_before_removal"))
                return 0;
            // The folder has to be gone before the typing starts. Two keys mean two edits, yet
            // only one message is expected at the end.
            QDir(folder.path(QStringLiteral("Setting/CreateCSS"))).removeRecursively();
            QTest::keyClicks(dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1")), "xy");
            auto* notice = dialog.findChild<QLabel*>(QStringLiteral("PreviewNotice"));
            // Waits for one more finished load before looking at the notice, and tests the pointer
            // before using it.
            emptied = QTest::qWaitFor([&] { return pane->finishedLoads() > loads; }, 30000) &&
                      notice && notice->isVisible() && !pane->widget()->isVisible() &&
                      notice->text().contains(QStringLiteral("style.css"));
            return 0;
        });
        w->commands().action(CommandId::CssStyleWizard)->trigger();
        QVERIFY(emptied);
        // Checked before the first message is read, as the list could be empty.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("style.css")));
    }
};

// Widgets and the browser engine need a full application object, so this is not the guiless
// variant.
QTEST_MAIN(CssPreviewTest)
#include "test_css_preview.moc"
