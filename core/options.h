#pragma once

#include <QString>

class IniFile;

// The live option values. The options window owns them and keeps them in step with its check
// boxes; other parts of the program consult these values, not Setting.ini.
struct Options {
    QString userName = QStringLiteral("Пользователь"); // "YouName"
    bool openFile = true;                              // "OpenFile"
    bool autoSave = true;                              // "AutoSave"
    bool saveOpen = true;                              // "SaveOpen"
    bool saveSave = true;                              // "SaveSave"
    bool askDateTime = true;                           // "Date&Time"
    bool copyFile = true;                              // "CopyFile"
    bool exitOnEsc = true;                             // "ExitOnEsc"
    bool saveSize = true;                              // "SaveSize"
    bool winXP = true;                                 // "WinXP"
    bool underlineLinks = true;                        // "UnderlineLinks"
    int numberLines = 1;                               // "NumberLines": gutter shown when non-zero
    bool hint = true;                                  // "Hint"
    bool coolHint = true;                              // "CoolHint"
    bool logoOnLoad = true;                            // "LogoOnLoad"
    bool sovetyOnLoad = true;                          // "SovetyOnLoad"
    bool saveOnView = true;                            // "SaveOnView"
    QString view = QStringLiteral("nf");               // "View": "sf" or anything else
    QString browser = QStringLiteral("tw");            // "Browser": kept and written back

    // Reads every option from section "MAIN" with the options window's own defaults.
    static Options read(const IniFile& ini);
};
