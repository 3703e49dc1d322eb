/*
 * Keeps a small folder tree in a temporary directory that is deleted together with the fixture.
 */
#include "tests/support/program_folder_fixture.h"

#include "core/cp1251.h"

#include <QDir>
#include <QFile>
#include <QStringList>

ProgramFolderFixture::ProgramFolderFixture() {
    QDir d(m_dir.path());
    // mkpath also makes the parent Setting, which must exist before the .ini files are written
    // below.
    for (const char* sub : {"Setting/CreateCSS", "Scripts", "Archive", "Help"})
        d.mkpath(QLatin1String(sub));
    writeFile(QStringLiteral("Scripts/Baze.dat"), QByteArray());
    // The dialogs' file-name histories, empty as the program ships them.
    writeFile(QStringLiteral("Setting/Picture.ini"), QByteArray());
    writeFile(QStringLiteral("Setting/Text.ini"), QByteArray());
}

void ProgramFolderFixture::writeFile(const QString& relative, const QByteArray& bytes) const {
    QFile f(m_dir.filePath(relative));
    // WriteOnly truncates, so a second write replaces the whole file.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramFolderFixture::readFile(const QString& relative) const {
    QFile f(m_dir.filePath(relative));
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramFolderFixture::writeSettings(const QStringList& lines) const {
    writeFile(QStringLiteral("Setting.ini"),
              cp1251::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
}
