#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The words of a run of page text that the spelling checks: letters (with an apostrophe inside
// an English word), not entities, not web or mail addresses, not words with digits.
namespace spell_words {

enum class Language { Russian, English };

struct Word {
    qsizetype begin; // in the run, UTF-16 units
    qsizetype end;
    Language language;
};

std::vector<Word> words(QStringView text);

// The spellings to try for a Russian word, the word itself first: with "ё" written as "е", and
// with "е" written as "ё" (all of them, and each one alone, for words with a few).
std::vector<QString> yoVariants(const QString& word);

} // namespace spell_words
