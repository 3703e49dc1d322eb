#pragma once

class TMAIN;

// The scheme menu (Action50 to Action55) and RefreshHighlighting (Action115).
void wireHighlighting(TMAIN& main);
