// Renders the main window offscreen to a PNG for the README:
//   QT_QPA_PLATFORM=offscreen build/tests/tw_screenshot docs/screenshot.png
#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>

// Builds a temporary program folder, starts the program on a sample page in it and takes the
// picture from inside the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shot.png");
    ProgramFolderFixture folder;
    // The colours a first start has: the shipped Setting.ini.
    QFile shipped(QStringLiteral(TW_SOURCE_DIR "/data/Setting.default.ini"));
    if (!shipped.open(QIODevice::ReadOnly))
        return 1;
    // The added sections are plain ASCII, which has the same bytes in Windows-1251, so they need
    // no encode.
    folder.writeFile("Setting.ini",
                     shipped.readAll() +
                         "[MAIN]\r\nLogoOnLoad=0\r\n[SIZE]\r\nWidth=900\r\nHeight=560\r\n");
    folder.writeFile("Scripts/Baze.dat", cp1251::encode(QStringLiteral(
                                             "Часы на странице\r\nЗакладка\r\nСтатус бар\r\n")));
    // Encoded to match the charset that the page itself declares.
    folder.writeFile("index.html",
                     cp1251::encode(QStringLiteral(
                         "<Html>\r\n<Head>\r\n <Title>Моя страница</Title>\r\n"
                         " <Meta Http-equiv=\"Content-Type\" Content=\"text/html; "
                         "Charset=windows-1251\">\r\n</Head>\r\n<Body BgColor=\"#ffffff\">\r\n"
                         "<Div Align=\"Center\"><b>Добро пожаловать!</b></Div>\r\n"
                         "<A Href=\"http://example.org/\">Ссылка</A>\r\n</Body>\r\n</Html>\r\n")));
    ScriptedPrompter prompter;
    auto w = startProgram(folder.folder(), prompter, folder.path("index.html"));
    // The timer fires only once exec() runs, which leaves 300 ms of event handling for layout and
    // painting. Capturing by reference works because exec() returns before these locals go.
    QTimer::singleShot(300, [&] {
        w->grab().save(out);
        app.quit();
    });
    app.exec();
    // Done while the window still exists; on return it is destroyed before the prompter and the
    // folder.
    w->document().documentModified.set(false);
    return 0;
}
