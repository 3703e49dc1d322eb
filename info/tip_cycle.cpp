/*
 * Reads one tip by its decimal key, constructing the IniFile anew on every call.
 */
#include "info/tip_cycle.h"

#include "core/ini_file.h"

QString readTip(const QString& tipsFile, int number) {
    const IniFile file(tipsFile);
    return file.readString(QStringLiteral("SOVETY"), QString::number(number));
}
