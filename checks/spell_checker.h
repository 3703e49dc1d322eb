#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// Russian and English spelling with Hunspell, the words skipped for this run and the user's own
// dictionary (one word a line, UTF-8). Used on one thread at a time.
class SpellChecker {
public:
    // dictionaryFolder holds ru_RU.aff/.dic and en_US.aff/.dic; userDictionary is the user's
    // word list (it need not exist yet).
    SpellChecker(const QString& dictionaryFolder, const QString& userDictionary);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The packages whose dictionaries were not found ("hunspell-ru", "hunspell-en-us").
    QStringList missingPackages() const { return m_missing; }
    bool hasRussian() const { return m_russian != nullptr; }
    bool hasEnglish() const { return m_english != nullptr; }

    // A word without a dictionary for its language counts as correct.
    bool isCorrect(const QString& word) const;
    // At most `count` suggestions.
    QStringList suggestions(const QString& word, int count = 7) const;

    // Accepted for the rest of this run.
    void ignore(const QString& word);
    // Accepted from now on, and appended to the user dictionary; false when the file could not be
    // written (the word is still accepted for this run), with the reason in *error.
    bool addToUserDictionary(const QString& word, QString* error = nullptr);
    QString userDictionaryPath() const { return m_userPath; }

private:
    Hunspell* dictionaryFor(const QString& word) const;

    std::unique_ptr<Hunspell> m_russian;
    std::unique_ptr<Hunspell> m_english;
    QStringList m_missing;
    QString m_userPath;
    QSet<QString> m_accepted; // skipped and added words
};
