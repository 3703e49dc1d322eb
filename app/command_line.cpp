/*
 * Sorts the program's arguments in two stages, one on each side of QApplication's construction.
 * parseCommandLine works on the raw argv and divides it into existing files, an action and the
 * arguments kept for Qt. fileFrom and furtherFiles then work on what Qt left over, and both need
 * the same CommandLine and list, because each uses line.file to decide whether index 1 is the
 * document.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine line;
    // Only pointers are copied, so argv must outlive qtArgs.
    if (argc > 0)
        line.qtArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (!arg.isEmpty() && QFileInfo::exists(arg)) {
            if (line.file.isEmpty())
                line.file = arg;
            else
                line.moreFiles << arg;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.action = CommandLine::Action::Help;
            continue;
        }
        if (arg == QLatin1String("--version")) {
            // Help wins in either order: it overwrites Version above, while Version replaces only
            // Run.
            if (line.action == CommandLine::Action::Run)
                line.action = CommandLine::Action::Version;
            continue;
        }
        line.qtArgs.push_back(argv[i]);
    }
    // The terminator makes qtArgs.size() one more than the argument count.
    line.qtArgs.push_back(nullptr); // argv[argc] is null, as QApplication may expect
    return line;
}

QString fileFrom(const CommandLine& line, const QStringList& remainingArguments) {
    if (!line.file.isEmpty())
        return line.file;
    return remainingArguments.size() > 1 ? remainingArguments.at(1) : QString();
}

QStringList furtherFiles(const CommandLine& line, const QStringList& remainingArguments) {
    QStringList files = line.moreFiles;
    // Index 0 is the program name. If neither "a" nor "b" exists, fileFrom takes "a" at 1 and this
    // loop starts at "b".
    const qsizetype first = line.file.isEmpty() ? 2 : 1; // the first leftover is the document
    for (qsizetype i = first; i < remainingArguments.size(); ++i)
        files << remainingArguments.at(i);
    return files;
}

QString usageText() {
    return QCoreApplication::translate(
        "CommandLine",
        "Использование: tagwrighter [ФАЙЛ]...\n"
        "Редактор исходного текста веб-страниц.\n"
        "\n"
        "  ФАЙЛ         документ, который открывается при запуске; каждый следующий\n"
        "               открывается в своей копии программы\n"
        "  --help, -h   показать эту справку и выйти\n"
        "  --version    показать версию и выйти\n"
        "\n"
        "Остальные параметры, начинающиеся с \"-\", передаются Qt (например, -style, "
        "-platform).\n");
}

QString versionText() {
    return QStringLiteral("Tagwrighter 1.0\n");
}
