#pragma once

class TMAIN;

// The recovery file of unsaved text and the auto-save tick (Timer1), which saves only a modified
// document bound to a file.
void wireRecovery(TMAIN& main);
