#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The program's own arguments, taken before QApplication parses (and swallows) Qt's options
// such as "-reverse" or "-style=fusion".
struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    // The document to open: the first argument naming an existing file, whatever it looks
    // like; otherwise the first argument left over once Qt has taken its own (see fileFrom).
    QString file;
    // Further arguments naming existing files, in their order: each opens in a copy of its own.
    QStringList moreFiles;
    // argv for QApplication: the program name and every argument not taken here.
    std::vector<char*> qtArgs;
};

// Splits argv. "--help" / "-h" and "--version" are taken only when they do not name a file.
CommandLine parseCommandLine(int argc, char** argv);

// After QApplication has removed its own options: the first remaining argument, unless a file
// was found already.
QString fileFrom(const CommandLine& line, const QStringList& remainingArguments);

// The documents after the first: the further existing files, then whatever else Qt left over.
QStringList furtherFiles(const CommandLine& line, const QStringList& remainingArguments);

QString usageText();
QString versionText();
