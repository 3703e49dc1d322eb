#pragma once

class TMAIN;
struct Features;

// Each subsystem's commands and behaviour are connected to the main window here, one call per
// subsystem, so that TMAIN itself stays the shell. Runs once the main window is built; the
// feature objects it creates are children of the main window, returned by reference.
Features wireFeatures(TMAIN& main);
