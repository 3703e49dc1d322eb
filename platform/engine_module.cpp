#include "platform/engine_module.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside the (uninstrumented) Qt WebEngine library frees some objects through a base
// class of another size, which ASan reports as new-delete-type-mismatch and aborts on. That one
// check is off in the sanitizer build (it must be known when ASan starts, hence here and not in
// a module); every other check stays on.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

QByteArray chromiumFlags(const QByteArray& existing, bool runningAsRoot) {
    if (!runningAsRoot || existing.split(' ').contains("--no-sandbox"))
        return existing;
    return existing.isEmpty() ? QByteArray("--no-sandbox") : existing + " --no-sandbox";
}

void* loadEngineModule(const char* fileName, const char* symbol, QString* error) {
    // Read by the engine as it starts, i.e. with the first view.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0));
    // A bare name is no use: under ASan, dlopen searches from the sanitizer's library, not from
    // the executable.
    const QString dir = QCoreApplication::applicationDirPath();
    void* handle = nullptr;
    for (const QString& path : {dir + QLatin1Char('/') + QLatin1String(fileName),
                                dir + QStringLiteral("/../") + QLatin1String(fileName)}) {
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle || QFile::exists(path))
            break;
    }
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    void* found = dlsym(handle, symbol);
    if (!found)
        *error = QString::fromLocal8Bit(dlerror());
    return found;
}
