// The desktop's web browser found from the freedesktop.org lists: the handler of web addresses,
// never the handler of HTML files (which may be this program).

#include "platform/web_browser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates the parent folders first, since the tests name files several levels down in an emptied
// folder. QVERIFY leaves by a plain return, so this helper has to return void.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray entry(const QByteArray& exec) {
    return "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec + "\n";
}

} // namespace

// Each test writes its own mimeapps.list files and desktop entries under one temporary folder,
// then compares the command built from them, program first and arguments after it. The commands
// need not exist, as nothing is started.
class WebBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString at(const QString& relative) const { return m_dir.filePath(relative); }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // init runs before every test function and every data row. The removal takes the folder
        // itself too, which is why it is made again.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // These variables hold for the whole process and send the lookups into the temporary
        // folder, so the machine's real browser settings cannot change a result.
        qputenv("XDG_CONFIG_HOME", at(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", at(QStringLiteral("etc")).toUtf8());
        qputenv("XDG_DATA_HOME", at(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", at(QStringLiteral("share")).toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "Test");
        // No xdg-settings to fall back on.
        qputenv("PATH", at(QStringLiteral("bin")).toUtf8());
        // This program's entry is really installed, so when a test expects it to be passed over, a
        // missing file is not the reason.
        write(at(QStringLiteral("data/applications/tagwrighter.desktop")), entry("tagwrighter %F"));
    }

    void httpsHandlerNotHtmlHandler() {
        write(at(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\ntext/html=tagwrighter.desktop\n"
              "x-scheme-handler/https=browser.desktop\n");
        write(at(QStringLiteral("share/applications/browser.desktop")),
              entry("/opt/b/run --new %u"));
        // A local HTML page still goes to the https handler, with %u turned into a file URL.
        const QUrl page = QUrl::fromLocalFile(QStringLiteral("/site/index.html"));
        QCOMPARE(web_browser::browserCommand(page),
                 QStringList({"/opt/b/run", "--new", "file:///site/index.html"}));
    }

    void ownEntryAndMissingFilesAreSkipped() {
        // The file name carries the lower-case form of XDG_CURRENT_DESKTOP, set to "Test" in init.
        write(at(QStringLiteral("config/test-mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/https=tagwrighter.desktop;gone.desktop;"
              "vendor-web.desktop\n");
        // The dash in vendor-web.desktop stands for a subfolder, so the entry is found as
        // vendor/web.desktop.
        write(at(QStringLiteral("data/applications/vendor/web.desktop")), entry("web"));
        QCOMPARE(web_browser::browserCommand(QUrl(QStringLiteral("https://example.org/"))),
                 QStringList({"web", "https://example.org/"}));
    }

    void laterFilesAndHttpAreFallbacks() {
        // a.desktop is installed and listed in the earlier file, but only as an added association;
        // the http default in the later file wins over it.
        write(at(QStringLiteral("config/mimeapps.list")),
              "[Added Associations]\nx-scheme-handler/https=a.desktop\n");
        write(at(QStringLiteral("share/applications/mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/http=b.desktop\n");
        write(at(QStringLiteral("share/applications/a.desktop")), entry("a"));
        write(at(QStringLiteral("share/applications/b.desktop")), entry("b %U"));
        QCOMPARE(web_browser::browserCommand(QUrl(QStringLiteral("http://x/"))),
                 QStringList({"b", "http://x/"}));
    }

    void noBrowserKnown() {
        write(at(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\ntext/html=tagwrighter.desktop\n");
        QVERIFY(web_browser::browserCommand(QUrl(QStringLiteral("https://x/"))).isEmpty());
    }

    void execLine_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        const QString file = QStringLiteral("/p/a b.html");
        QTest::newRow("url code") << "run %u" << QStringList{"run", "file:///p/a%20b.html"};
        // %F gives the plain path with its space as one argument, where %u gives an encoded URL.
        QTest::newRow("file code") << "run %F" << QStringList{"run", file};
        QTest::newRow("no code: appended")
            << "run -x" << QStringList{"run", "-x", "file:///p/a%20b.html"};
        // Quotes keep the space inside one argument, and a backslash before a quote makes that
        // quote part of the text.
        QTest::newRow("quoted with escapes")
            << "\"/opt/my app/run\" \"--flag=\\\"q\\\"\" %U"
            << QStringList{"/opt/my app/run", "--flag=\"q\"", "file:///p/a%20b.html"};
        // Dropped codes leave no empty arguments behind.
        QTest::newRow("other codes dropped, %% kept")
            << "run %i %c 100%% %u" << QStringList{"run", "100%", "file:///p/a%20b.html"};
        // An empty line gives no command at all; the address is not appended as it is for "run
        // -x".
        QTest::newRow("empty") << "" << QStringList{};
    }

    void execLine() {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(web_browser::commandFor(exec, QUrl::fromLocalFile(QStringLiteral("/p/a b.html"))),
                 command);
    }
};

QTEST_GUILESS_MAIN(WebBrowserTest)
#include "test_web_browser.moc"
