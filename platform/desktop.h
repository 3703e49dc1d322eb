#pragma once

#include <QString>

// Opens a file, web address or mail address with the desktop's default handler, without waiting.
bool openWithDesktop(const QString& target);
