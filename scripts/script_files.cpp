/*
 * Maps script names to paths under one folder and does the reading, writing and deleting there.
 * Writing, reading and removing code each pass the name through refusal() first, because
 * codePath() joins strings without checking them. Failures come back as text, except in
 * removeCode(), which drops them.
 */
#include "scripts/script_files.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString kExtension = QStringLiteral(".js");
// The longest file name the file systems of both platforms take, in bytes of the code page.
constexpr qsizetype kMaxFileName = 255;

QString tr(const char* text) {
    return QCoreApplication::translate("ScriptFiles", text);
}

} // namespace

ScriptFiles::ScriptFiles(QString folder) : m_folder(std::move(folder)) {}

QString ScriptFiles::listPath() const {
    return m_folder + QStringLiteral("/Baze.dat");
}

QString ScriptFiles::codePath(const QString& name) const {
    return m_folder + u'/' + name + kExtension;
}

QString ScriptFiles::refusal(const QString& name) {
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == QChar(0) || c == u'\r' || c == u'\n')
            return tr("файл не может быть создан: имя скрипта содержит знак, недопустимый в "
                      "имени файла");
    }
    if (name == u"." || name == u"..")
        return tr("файл не может быть создан: недопустимое имя скрипта");
    // The extension counts towards the limit: ".js" takes 3 bytes, so a name that encodes to 252
    // bytes passes and one of 253 is refused.
    if (cp1251::encode(name + kExtension).size() > kMaxFileName)
        return tr("файл не может быть создан: имя скрипта слишком длинное для имени файла");
    return QString();
}

QString ScriptFiles::writeList(const QList<ScriptEntry>& entries) const {
    return writeFileAtomically(listPath(), writeScriptList(entries));
}

QString ScriptFiles::writeCode(const QString& name, const QByteArray& bytes) const {
    if (const QString why = refusal(name); !why.isEmpty())
        return why;
    return writeFileAtomically(codePath(name), bytes);
}

FileRead ScriptFiles::readCode(const QString& name) const {
    if (const QString why = refusal(name); !why.isEmpty()) {
        FileRead refused;
        // The reason from refusal() speaks of creating a file, so reading gives its own message.
        refused.error = tr("файл не может быть открыт: недопустимое имя скрипта");
        return refused;
    }
    return readWholeFile(codePath(name));
}

void ScriptFiles::removeCode(const QString& name) const {
    // Without this check a name such as "../x" would delete a file outside the folder.
    if (refusal(name).isEmpty())
        QFile::remove(codePath(name));
}
