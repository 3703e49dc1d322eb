/*
 * Fills an Options through an IniFile, starting from the struct's initial values, which also serve
 * as the defaults for the text options.
 */
#include "core/options.h"

#include "core/ini_file.h"

Options Options::read(const IniFile& ini) {
    const QString main = QStringLiteral("MAIN");
    // True only for exactly 1: a missing or non-numeric value falls back to 1 and gives true,
    // while 0 or 2 gives false.
    auto on = [&](const char* key) { return ini.readInteger(main, QLatin1String(key), 1) == 1; };
    Options o;
    o.userName = ini.readString(main, QStringLiteral("YouName"), o.userName);
    o.openFile = on("OpenFile");
    o.autoSave = on("AutoSave");
    o.saveOpen = on("SaveOpen");
    o.saveSave = on("SaveSave");
    o.askDateTime = on("Date&Time");
    o.copyFile = on("CopyFile");
    o.exitOnEsc = on("ExitOnEsc");
    o.saveSize = on("SaveSize");
    o.winXP = on("WinXP");
    o.underlineLinks = on("UnderlineLinks");
    // Kept as a number, so a stored 2 stays 2.
    o.numberLines = ini.readInteger(main, QStringLiteral("NumberLines"), 1);
    o.hint = on("Hint");
    o.coolHint = on("CoolHint");
    o.logoOnLoad = on("LogoOnLoad");
    o.sovetyOnLoad = on("SovetyOnLoad");
    o.saveOnView = on("SaveOnView");
    o.view = ini.readString(main, QStringLiteral("View"), o.view);
    o.browser = ini.readString(main, QStringLiteral("Browser"), o.browser);
    return o;
}
