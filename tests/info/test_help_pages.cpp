// The help pages shipped in data/Help: every command of the program is described with its
// shortcut, and the pages work offline (every link and the style sheet resolve locally).
#include "app/commands.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

const QString kHelp = QStringLiteral(TW_SOURCE_DIR "/data/Help");

QString readPage(const QString& name) {
    QFile f(kHelp + '/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    QString text = decode(bytes);
    return decode.hasError() ? QString() : text;
}

QStringList pages() {
    return QDir(kHelp).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// What a reader sees: tags removed, entities decoded, blanks collapsed.
QString allVisibleText() {
    QString all;
    for (const QString& name : pages())
        all += QTextDocumentFragment::fromHtml(readPage(name)).toPlainText() + '\n';
    return all.simplified();
}

} // namespace

class HelpPagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyMenuHasItsPage() {
        const QStringList names = pages();
        for (const char* page :
             {"index.html", "file.html", "edit.html", "search.html", "insert.html", "text.html",
              "settings.html", "wizards.html", "help.html"})
            QVERIFY2(names.contains(QLatin1String(page)), page);
    }

    void everyCommandIsDescribedWithItsShortcut() {
        const QString text = allVisibleText();
        QVERIFY(!text.isEmpty());
        for (const CommandSpec& c : commandTable()) {
            // The journal's entries are described together; unlisted commands have no item.
            if ((c.id >= CommandId::JournalEntry1 && c.id <= CommandId::JournalEntry10) ||
                (c.flags & CommandSpec::Unlisted))
                continue;
            const QString caption = QString::fromUtf8(c.caption).trimmed();
            QVERIFY2(
                text.contains(caption),
                qPrintable(QStringLiteral("Action%1 %2").arg(commandNumber(c.id)).arg(caption)));
            if (c.shortcut) {
                const QString key = QString::fromLatin1(c.shortcut);
                QVERIFY2(text.contains(key), qPrintable(key));
            }
        }
    }

    void pagesAreUtf8AndLinkOnlyToLocalFiles() {
        // Real tags only: markup quoted in the text is written with &lt; and never matches.
        const QRegularExpression reference(
            QStringLiteral("<(?:a|link|img|script)\\b[^>]*(?:href|src)=\"([^\"]+)\""));
        for (const QString& name : pages()) {
            const QString html = readPage(name);
            QVERIFY2(!html.isEmpty(), qPrintable(name));
            QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(name));
            QVERIFY2(html.contains(QStringLiteral("href=\"help.css\"")), qPrintable(name));
            int links = 0;
            for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
                ++links;
                const QString target = m.captured(1).section('#', 0, 0);
                QVERIFY2(!target.contains(':'), qPrintable(name + ": " + target));
                QVERIFY2(QFile::exists(kHelp + '/' + target), qPrintable(name + ": " + target));
            }
            // The style sheet and the page list at the least.
            QVERIFY2(links > int(pages().size()), qPrintable(name));
        }
    }
};

QTEST_MAIN(HelpPagesTest)
#include "test_help_pages.moc"
