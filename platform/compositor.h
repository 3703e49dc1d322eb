#pragma once

// Whether the desktop composites windows, so that a window's transparent pixels show what lies
// beneath. Without a compositor (many X11 set-ups, e.g. openbox alone) they come out black, and
// an irregular window has to be shaped instead. Non-X11 platforms always compose.
bool compositorRunning();
