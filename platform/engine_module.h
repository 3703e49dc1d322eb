#pragma once

#include <QByteArray>
#include <QString>

// The browser engine lives in modules loaded on first use (its libraries would otherwise add
// their load time to every start of the program).

// Chromium's command-line flags for this process: "--no-sandbox" added when running as root
// (Chromium refuses to start its sandbox as root; users are not root), otherwise unchanged.
QByteArray chromiumFlags(const QByteArray& existing, bool runningAsRoot);

// Loads the module `fileName` (beside the executable, else one folder up, where the build's tests
// and benchmarks find the program folder) and returns its symbol; nullptr with *error set when
// either fails. Sets the engine's flags for this process first. The module stays loaded: the
// engine cannot be started twice.
void* loadEngineModule(const char* fileName, const char* symbol, QString* error);
