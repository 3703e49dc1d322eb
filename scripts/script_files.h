#pragma once

#include "core/file_read.h"
#include "scripts/script_list_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The collection's files in the folder Scripts: the list Baze.dat and one code file per name,
// name + ".js". A name is a file name, so names that would leave the folder or that no file
// name can hold are refused before any file is touched.
class ScriptFiles {
public:
    explicit ScriptFiles(QString folder);

    QString listPath() const;
    // Where the code of `name` lives (also for a refused name: the message names it).
    QString codePath(const QString& name) const;

    // Why `name` cannot be a code file's name ("/", "\", NUL, a line break, "." or "..", longer
    // than a file name with ".js" allows); empty when it can.
    static QString refusal(const QString& name);

    // Each returns the error text, empty on success. Writes are atomic.
    QString writeList(const QList<ScriptEntry>& entries) const;
    QString writeCode(const QString& name, const QByteArray& bytes) const;
    FileRead readCode(const QString& name) const;
    // A code file that is not there (or a refused name) is not an error to report.
    void removeCode(const QString& name) const;

private:
    QString m_folder;
};
