/*
 * Holds one folder path, normalised at construction, and builds file paths by plain joining,
 * without checking that anything exists.
 */
#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>

ProgramFolder::ProgramFolder(QString dir) : m_dir(QDir::cleanPath(std::move(dir))) {}

ProgramFolder ProgramFolder::ofExecutable() {
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::file(const QString& relative) const {
    return m_dir + QLatin1Char('/') + relative;
}
