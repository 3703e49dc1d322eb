#pragma once

#include "core/program_folder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throw-away program folder laid out like the real one (Setting with empty Picture.ini and
// Text.ini, Setting/CreateCSS, Scripts with an empty Baze.dat, Archive, Help).
class ProgramFolderFixture {
public:
    ProgramFolderFixture();

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;
    // Setting.ini from lines joined by CR LF (UTF-8 source text stored as Windows-1251).
    void writeSettings(const QStringList& lines) const;

private:
    QTemporaryDir m_dir;
};
