// Help (Action63), the web and mail links (Action64, 65, 67, 68) and the About window (TAbout,
// Action66), in the running program; the desktop opener records.
#include "info/about_window.h"
#include "info/link_label.h"
#include "info/wrapped_name_label.h"
#include "tests/info/info_program.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

// Follows the help, link and About commands from the command to the address handed to the desktop,
// which is recorded and not really opened. Each test starts its own program; where the help page
// matters, the start is held back until the page is written. The About window is reached in two
// ways: through its command, where a handler set on the prompter beforehand works the window, or
// directly as a child of the main window, when only its parts are looked at. Clicks on its links
// add to the same record as the commands.
class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void helpNeedsTheStartPageAtStartUp() {
        // No help page exists at this start, and the action's state is settled then for the whole
        // run.
        InfoProgram without;
        QVERIFY(!without.action(CommandId::Help).isEnabled());
        // Appearing later changes nothing for this run.
        without.folder.writeFile("Help/index.html", "<html></html>");
        without.run(CommandId::Help);
        // The key is tried as well as the command, since a shortcut is a second way to the same
        // action.
        QTest::keyClick(without.main.get(), Qt::Key_F1);
        QVERIFY(without.opener.opened.isEmpty());

        // false holds back the start: the folder exists already, but the program must find the
        // page when it starts.
        InfoProgram with({}, false);
        with.folder.writeFile("Help/index.html", "<html></html>");
        with.start();
        QVERIFY(with.action(CommandId::Help).isEnabled());
        QCOMPARE(with.action(CommandId::Help).shortcut(), QKeySequence(Qt::Key_F1));
        with.run(CommandId::Help);
        QCOMPARE(with.opener.opened,
                 QList<QUrl>{QUrl::fromLocalFile(with.folder.path("Help/index.html"))});
    }

    void linksOpenTheProjectsAddresses_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("program page")
            << CommandId::ProgramPage
            << QByteArray("http://www.example.org/tagwrighter/index.html");
        QTest::newRow("maker's site")
            << CommandId::MakerSite << QByteArray("http://www.example.org/index.html");
        QTest::newRow("mail to the author")
            << CommandId::WriteToAuthor << QByteArray("mailto:author@example.org");
        // The subject is UTF-8 in percent form, so %D0%9D is its first letter "Н"; the underscores
        // and the exclamation mark stay as they are.
        QTest::newRow("error report")
            << CommandId::ReportError
            << QByteArray("mailto:author@example.org?subject=%D0%9D%D0%B0%D0%B9%D0%B4%D0%B5%D0%BD"
                          "%D0%B0_%D0%BE%D1%88%D0%B8%D0%B1%D0%BA%D0%B0_%D0%B2_Tagwrighter!");
    }
    void linksOpenTheProjectsAddresses() {
        QFETCH(CommandId, command);
        QFETCH(QByteArray, url);
        InfoProgram p;
        p.type(QStringLiteral("text"));
        p.main->document().documentModified.set(false);
        p.run(command);
        QCOMPARE(p.opener.opened.size(), 1);
        // Compared in encoded form, because this is what a mail program receives; a decoded
        // comparison would hide a wrong encoding.
        QCOMPARE(p.opener.opened[0].toEncoded(), url);
        // None of them touches the document.
        QCOMPARE(p.editor().editorText(), QStringLiteral("text\r\n"));
        QVERIFY(!p.main->document().documentModified);
    }

    void aFailingDesktopIsNotReportedByTheProgram() {
        // Both settings make sure all six commands get as far as the desktop: an unsaved document
        // opens nothing with View=sf, and Help is disabled without its page.
        InfoProgram p({"SaveOnView=0", "View=nf"}, false);
        p.folder.writeFile("Help/index.html", "<html></html>");
        p.start();
        // The opener now reports failure but still records, so the count of 6 proves that each
        // command did try.
        p.opener.succeeds = false;
        for (CommandId command :
             {CommandId::BrowserPreview, CommandId::Help, CommandId::ProgramPage,
              CommandId::MakerSite, CommandId::ReportError, CommandId::WriteToAuthor})
            p.run(command);
        QCOMPARE(p.opener.opened.size(), 6);
        QVERIFY(p.prompter.messages.isEmpty());
        QVERIFY(p.prompter.asked.isEmpty());
    }

    void errorReportSubjectKeepsItsUnderscores() {
        InfoProgram p;
        p.run(CommandId::ReportError);
        // value(0) gives an empty address if nothing was opened, so the test fails at the
        // comparison and not with a crash.
        const QUrl mail = p.opener.opened.value(0);
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.query(QUrl::FullyDecoded),
                 QStringLiteral("subject=Найдена_ошибка_в_Tagwrighter!"));
    }

    void aboutShowsTheOwnerFromTheLiveNameField_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("typed") << QStringLiteral("Иван Петров из очень длинного города");
        QTest::newRow("empty") << QString();
        // The text alone would read the same either way; the plain text format checked at the end
        // is what keeps the tags from being taken as markup.
        QTest::newRow("markup stays text") << QStringLiteral("<b>me</b>");
    }
    void aboutShowsTheOwnerFromTheLiveNameField() {
        QFETCH(QString, name);
        InfoProgram p({"YouName=Сохранённое имя"});
        // Typed into the options dialog, not applied: the window shows the field's text.
        p.optionControl<QLineEdit>("Edit1")->setText(name);
        // A start value that no row uses: with an empty one, the row "empty" would pass even if
        // the handler never ran.
        QString shown = QStringLiteral("unset");
        QSize size;
        bool frameless = false;
        p.prompter.onWindow("TAbout", [&](QDialog& d) {
            auto& about = static_cast<TAbout&>(d);
            shown = about.userNameLabel()->text();
            size = about.size();
            frameless = about.windowFlags().testFlag(Qt::FramelessWindowHint);
            return 0;
        });
        p.run(CommandId::About);
        QCOMPARE(shown, name);
        QCOMPARE(size, QSize(360, 200));
        QVERIFY(frameless);
        // The window is a child of the main window and lives on after closing, so its label can
        // still be examined.
        auto* label = p.main->findChild<TAbout*>()->userNameLabel();
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment().testFlag(Qt::AlignRight));
        QVERIFY(label->font().bold());
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // A long name wraps inside its place, inside a word too when one word is wider than the
    // place; nothing of it is lost or drawn outside the place (over the rest of the picture).
    void longUserNameWrapsInsideItsArea_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("several words")
            << QStringLiteral("Константин Константинович Константинопольский-Задунайский") << true;
        // Without a space there is nowhere to wrap between words, so the lines have to break
        // inside the word.
        QTest::newRow("one long word") << QString(60, u'Ж') << true;
        // Too much for the place however it is broken: the label must say so through shownWhole
        // and offer the full name as its tool tip.
        QTest::newRow("far too long") << QString(400, u'Ш') << false;
    }
    void longUserNameWrapsInsideItsArea() {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        InfoProgram p;
        auto* about = p.main->findChild<TAbout*>();
        WrappedNameLabel* label = about->userNameLabel();
        // The window drawn without a name is the background; any pixel that differs later was
        // changed by the name.
        about->prepareShowing(QString());
        const QImage empty = about->grab().toImage();
        about->prepareShowing(name);
        const QImage shown = about->grab().toImage();
        // Pictures are kept only on request, for looking at by eye; the checks do not depend on
        // it.
        if (qEnvironmentVariableIsSet("TW_SHOT_DIR"))
            shown.save(qEnvironmentVariable("TW_SHOT_DIR") +
                       QStringLiteral("/TAbout-%1.png").arg(QTest::currentDataTag()));
        QCOMPARE(label->text(), name);
        QCOMPARE(label->shownWhole(), whole);
        QVERIFY(label->shownLines().size() >= 2);
        // Spaces are taken out on both sides, because a line broken at a space need not carry it.
        // What remains must match letter for letter.
        if (whole)
            QCOMPARE(label->shownLines().join(QString()).remove(u' '), QString(name).remove(u' '));
        else
            QCOMPARE(label->toolTip(), name);
        // Every pixel the name changed lies in its place.
        const qreal dpr = shown.devicePixelRatio();
        // The label's geometry is in logical units, the picture in device pixels. At a ratio of
        // 1.5 a left edge of 101 becomes 151.5, and toAlignedRect rounds outwards to 151, so a
        // half-covered pixel still counts as inside.
        const QRect place =
            QRectF(QPointF(label->geometry().topLeft()) * dpr, QSizeF(label->size()) * dpr)
                .toAlignedRect();
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != empty.pixel(x, y)) {
                    ++changed;
                    QVERIFY2(place.contains(x, y),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        // If nothing had been drawn, the loop above would find nothing outside the place and pass;
        // this rules that out.
        QVERIFY(changed > 50);
        // Not over the links' lines below.
        QVERIFY(label->geometry().bottom() < about->siteLink()->geometry().top());
    }

    // The link labels must keep their clicks to themselves, whereas a click on any other tried
    // spot, a plain label included, closes the window.
    void aboutClicksCloseExceptOnTheLinks() {
        InfoProgram p;
        QStringList visibleAfter;
        p.prompter.onWindow("TAbout", [&](QDialog& d) {
            auto& about = static_cast<TAbout&>(d);
            // Shown by the handler itself, since the visibility after each click is what is being
            // tested.
            about.show();
            QTest::mouseClick(about.siteLink(), Qt::LeftButton);
            QTest::mouseClick(about.mailLink(), Qt::LeftButton);
            visibleAfter << (about.isVisible() ? "links: open" : "links: closed");
            QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
            visibleAfter << (about.isVisible() ? "line: open" : "line: closed");
            return about.result();
        });
        p.run(CommandId::About);
        QCOMPARE(visibleAfter, (QStringList{"links: open", "line: closed"}));
        QCOMPARE(p.opener.opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.org")),
                                               QUrl(QStringLiteral("mailto:info@example.org"))}));

        // A click on the picture itself and Esc close it too.
        for (const bool useEsc : {false, true}) {
            bool closed = false;
            p.prompter.onWindow("TAbout", [&](QDialog& d) {
                d.show();
                if (useEsc)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(340, 10));
                closed = !d.isVisible();
                return d.result();
            });
            p.run(CommandId::About);
            QVERIFY2(closed, useEsc ? "Esc" : "picture");
        }
        // Still the two from the links: closing by the picture or by Esc opens nothing.
        QCOMPARE(p.opener.opened.size(), 2);
    }

    void linkLooksAndCopy() {
        InfoProgram p;
        auto* about = p.main->findChild<TAbout*>();
        LinkLabel* site = about->siteLink();
        LinkLabel* mail = about->mailLink();
        QCOMPARE(site->text(), QStringLiteral("www.example.org"));
        QCOMPARE(mail->text(), QStringLiteral("info@example.org"));
        QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
        about->show();
        // Taken before the press, as the colour to which the release must return.
        const QColor normal = site->palette().color(QPalette::WindowText);
        // Press and release are sent apart so that the colour can be read while the button is
        // held. Together they make one full click, which opens the link.
        QTest::mousePress(site, Qt::LeftButton);
        QCOMPARE(site->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QTest::mouseRelease(site, Qt::LeftButton);
        QCOMPARE(site->palette().color(QPalette::WindowText), normal);
        about->hide();

        const QList<QAction*> items = mail->contextMenu()->actions();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0]->text(), QStringLiteral("Copy"));
        // Emptied first, so that a text left from before cannot pass for the copied one.
        QGuiApplication::clipboard()->clear();
        items[0]->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("info@example.org"));
        site->contextMenu()->actions().value(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("www.example.org"));
        QCOMPARE(p.opener.opened.size(), 1); // only the completed click opened something
    }
};

QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
