/*
 * Turns away an existing path that is not a regular file; a missing path still goes to
 * readWholeFile().
 */
#include "scripts/regular_file.h"

#include <QCoreApplication>
#include <QFileInfo>

FileRead readRegularFile(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        FileRead notAFile;
        notAFile.error = QCoreApplication::translate("ScriptFiles", "это не обычный файл");
        return notAFile;
    }
    return readWholeFile(path);
}
