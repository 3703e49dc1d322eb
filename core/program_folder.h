#pragma once

#include <QString>

// The folder of the executable: every file the program keeps is addressed from here,
// never from the current directory. Tests pass a throw-away folder instead.
class ProgramFolder {
public:
    explicit ProgramFolder(QString dir);
    static ProgramFolder ofExecutable();

    const QString& dir() const { return m_dir; }
    // dir + "/" + relative; relative may hold "/" between folder names ("Setting/CreateCSS").
    QString file(const QString& relative) const;

private:
    QString m_dir;
};
