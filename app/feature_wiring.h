#pragma once

class TMAIN;

// Each subsystem's commands and behaviour are connected to the main window here, one call per
// subsystem, so that TMAIN itself stays the shell. Runs at the end of TMAIN's construction;
// objects it creates are children of the main window.
void wireFeatures(TMAIN& main);
