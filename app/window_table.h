#pragma once

#include "app/program_windows.h"

#include <QList>

class TMAIN;
struct Features;

// Every window besides the main one, in the program's creation order, each with what it does
// at its creation.
QList<ProgramWindows::Slot> programWindowSlots(TMAIN& main, const Features& features);
