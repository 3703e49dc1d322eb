// The code editor draws in a fixed-pitch face under font set-ups that have no "Courier New" and
// map it, or even the "monospace" alias, to a proportional face. Each set-up is a small
// fontconfig file; fontconfig reads it once per process, so each row runs this executable again
// as a probe with FONTCONFIG_FILE pointing at it.
#include "editor/code_editor.h"
#include "editor/editor_font.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFontDir = QStringLiteral("/usr/share/fonts/truetype/dejavu");

// Child mode: prints what the editor resolved.
int probe(int argc, char** argv) {
    QApplication app(argc, argv);
    CodeEditor editor;
    char family[256] = {};
    editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, 0UL, static_cast<void*>(family));
    const QFont drawn(QString::fromUtf8(family));
    auto fixed = [](const QString& name) { return editor_font::isFixedPitch(QFont(name)) ? 1 : 0; };
    printf("family=%s\nfixed=%d\ncourierFixed=%d\nsansFixed=%d\n", family,
           editor_font::isFixedPitch(drawn) ? 1 : 0, fixed(QStringLiteral("Courier New")),
           fixed(QStringLiteral("DejaVu Sans")));
    return 0;
}

QString fontConfig(const QString& cacheDir, const QString& courier, const QString& monospace) {
    QString aliases;
    auto alias = [&](const QString& name, const QString& to) {
        if (!to.isEmpty())
            aliases += QStringLiteral("<alias binding=\"strong\"><family>%1</family>"
                                      "<prefer><family>%2</family></prefer></alias>\n")
                           .arg(name, to);
    };
    alias(QStringLiteral("Courier New"), courier);
    alias(QStringLiteral("monospace"), monospace);
    return QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                          "<fontconfig>\n<dir>%1</dir>\n<cachedir>%2</cachedir>\n%3"
                          "</fontconfig>\n")
        .arg(kFontDir, cacheDir, aliases);
}

} // namespace

class EditorFontTest : public QObject {
    Q_OBJECT

private slots:
    void editorFontIsFixedPitch_data() {
        QTest::addColumn<QString>("courier");   // what "Courier New" is mapped to
        QTest::addColumn<QString>("monospace"); // what "monospace" is mapped to
        QTest::newRow("Courier New proportional")
            << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans Mono");
        QTest::newRow("monospace proportional too")
            << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
        QTest::newRow("no aliases") << QString() << QString();
    }

    void editorFontIsFixedPitch() {
        QFETCH(QString, courier);
        QFETCH(QString, monospace);
        if (!QFile::exists(kFontDir + QStringLiteral("/DejaVuSansMono.ttf")) ||
            !QFile::exists(kFontDir + QStringLiteral("/DejaVuSans.ttf")))
            QSKIP("fonts-dejavu-core (tools/deps.sh) is not installed");
        QTemporaryDir dir;
        const QString configPath = dir.filePath(QStringLiteral("fonts.conf"));
        QFile config(configPath);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            fontConfig(dir.filePath(QStringLiteral("cache")), courier, monospace).toUtf8());
        config.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), configPath);
        env.insert(QStringLiteral("TW_FONT_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("\nfixed=1")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("sansFixed=0")), qPrintable(out)); // the check tells
        if (!courier.isEmpty()) // the set-up really makes "Courier New" proportional
            QVERIFY2(out.contains(QStringLiteral("courierFixed=0")), qPrintable(out));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("TW_FONT_PROBE"))
        return probe(argc, argv);
    QApplication app(argc, argv);
    EditorFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editor_font.moc"
