#pragma once

#include <functional>

class QWidget;

// Runs a job on a worker thread and waits for it with the event loop turning, so that the
// window keeps answering (painting, scrolling, typing) while a large file is written, and the
// command that asked stays one step for its own caller. Meanwhile only `editor` takes keys and
// mouse input: the program's commands, shortcuts, the other controls and closing a window are
// held back (dropped, as input to a busy window is), and Esc types nothing.
void runKeepingWindowAlive(const std::function<void()>& job, QWidget* editor);
