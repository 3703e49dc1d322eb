#pragma once

class QString;

// Starts a second, independent copy of the program: its own executable, detached from this one.
// Tests install a fake in place of the real launcher.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the copy could not be started; the caller goes on either way.
    virtual bool startSecondCopy() = 0;
    // The same with one file for the copy to open, as its command line names it.
    virtual bool startCopyOpening(const QString& file) = 0;
};

// The launcher in use: the real one unless a test installed another.
Launcher& launcher();
// Installs a launcher (nullptr restores the real one); returns the one it replaces.
Launcher* setLauncher(Launcher* replacement);
