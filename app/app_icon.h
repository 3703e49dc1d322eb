#pragma once

#include <QIcon>

// The program's icon (the one its desktop entry names), for every window's title bar.
QIcon applicationIcon();
