/*
 * Starts further copies of the running executable as detached processes, through a launcher that
 * can be replaced.
 */
#include "platform/launcher.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class ProcessLauncher : public Launcher {
public:
    bool startSecondCopy() override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    }
    bool startCopyOpening(const QString& file) override {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {file});
    }
};

ProcessLauncher& realLauncher() {
    static ProcessLauncher instance;
    return instance;
}

Launcher* g_installed = nullptr;

} // namespace

Launcher& launcher() {
    return g_installed ? *g_installed : realLauncher();
}

// The replacement is not owned, so it must outlive its use here. The result is never null, and
// passing it back restores the earlier launcher.
Launcher* setLauncher(Launcher* replacement) {
    Launcher* previous = g_installed ? g_installed : &realLauncher();
    g_installed = replacement;
    return previous;
}
