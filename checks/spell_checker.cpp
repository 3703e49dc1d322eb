/*
 * Decides whether a word is spelled correctly by asking the accepted words first and then one of
 * two Hunspell dictionaries, picked by the word's script. The accepted set is filled from the
 * user's file at construction and grows through ignore and addToUserDictionary. A dictionary that
 * failed to open stays null, and each caller of dictionaryFor has to allow for that.
 */
#include "checks/spell_checker.h"

#include "checks/spell_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

namespace {

std::unique_ptr<Hunspell> openDictionary(const QString& folder, const QString& name) {
    const QString aff = QDir(folder).filePath(name + QStringLiteral(".aff"));
    const QString dic = QDir(folder).filePath(name + QStringLiteral(".dic"));
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return nullptr;
    return std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                      QFile::encodeName(dic).constData());
}

// One Cyrillic letter is enough, so a word of mixed scripts goes to the Russian dictionary.
bool isCyrillicWord(const QString& word) {
    for (QChar c : word) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

} // namespace

SpellChecker::SpellChecker(const QString& dictionaryFolder, const QString& userDictionary)
    : m_userPath(userDictionary) {
    m_russian = openDictionary(dictionaryFolder, QStringLiteral("ru_RU"));
    m_english = openDictionary(dictionaryFolder, QStringLiteral("en_US"));
    if (!m_russian)
        m_missing << QStringLiteral("hunspell-ru");
    if (!m_english)
        m_missing << QStringLiteral("hunspell-en-us");
    QFile file(userDictionary);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            // trimmed() also takes off the "\r" of a file with Windows line ends.
            const QString word = QString::fromUtf8(line).trimmed();
            if (!word.isEmpty())
                m_accepted.insert(word);
        }
    }
}

// Defined here because deleting a Hunspell needs its full type, which the header only declares.
SpellChecker::~SpellChecker() = default;

Hunspell* SpellChecker::dictionaryFor(const QString& word) const {
    return isCyrillicWord(word) ? m_russian.get() : m_english.get();
}

bool SpellChecker::isCorrect(const QString& word) const {
    // An accepted word in lower case also covers its capitalized forms, but not the reverse: with
    // "Qt" accepted, "qt" still goes to the dictionary.
    if (m_accepted.contains(word) || m_accepted.contains(word.toLower()))
        return true;
    Hunspell* dictionary = dictionaryFor(word);
    if (!dictionary)
        return true;
    if (!isCyrillicWord(word))
        return dictionary->spell(word.toStdString());
    // One accepted variant is enough.
    for (const QString& variant : spell_words::yoVariants(word)) {
        if (dictionary->spell(variant.toStdString()))
            return true;
    }
    return false;
}

QStringList SpellChecker::suggestions(const QString& word, int count) const {
    QStringList out;
    Hunspell* dictionary = dictionaryFor(word);
    if (!dictionary)
        return out;
    for (const std::string& s : dictionary->suggest(word.toStdString())) {
        const QString suggestion = QString::fromStdString(s);
        // Duplicates don't use up the count.
        if (!out.contains(suggestion))
            out << suggestion;
        if (out.size() >= count)
            break;
    }
    return out;
}

void SpellChecker::ignore(const QString& word) {
    m_accepted.insert(word);
}

bool SpellChecker::addToUserDictionary(const QString& word, QString* error) {
    // Done before the file is touched, so the word stays accepted when writing fails.
    m_accepted.insert(word);
    QFile file(m_userPath);
    QDir().mkpath(QFileInfo(m_userPath).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray line = word.toUtf8() + '\n';
    // QFile buffers its writes; without the flush here, an error would come up only at closing,
    // after true had been returned.
    if (file.write(line) != line.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
