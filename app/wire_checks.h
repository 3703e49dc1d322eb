#pragma once

class TMAIN;

// The page checks in the menu "Текст": "Проверить HTML" (Action231) with its result pane under
// the editor, "Проверка орфографии" (Action232), "Типограф" (Action233) and its option for
// named references (Action234). The two options are kept in Setting.ini, section [Checks].
void wireChecks(TMAIN& main);
