#pragma once

#include <QString>

#include <memory>

class Prompter;
class ProgramFolder;
class TMAIN;

// The program's start-up: the main window's creation work, every other window in order, then the
// main window shown. The caller runs the event loop.
std::unique_ptr<TMAIN> startProgram(const ProgramFolder& folder, Prompter& prompter,
                                    const QString& commandLineFile);
