#pragma once

#include "app/tmain.h"

#include <QString>

#include <memory>

class Prompter;
class ProgramFolder;

// The program's start-up: the main window's creation work, every other window in order, then the
// main window shown. The caller runs the event loop. With AfterFirstPaint the main window is
// shown first and the other windows are created, in the same order, right after its first paint
// (or when one of them is needed earlier).
std::unique_ptr<TMAIN> startProgram(const ProgramFolder& folder, Prompter& prompter,
                                    const QString& commandLineFile,
                                    TMAIN::WindowTiming windows = TMAIN::WindowTiming::Now);
