/*
 * Cuts a run of text into the words worth looking up and builds the е/ё spellings to try for a
 * Russian one. The outer scan takes blank-separated tokens and drops addresses whole; the inner
 * one cuts the remaining tokens into words and picks the language from the letters seen. Nothing
 * is kept between calls, and the returned ranges count from the start of the text passed in.
 */
#include "checks/spell_words.h"

namespace {

bool isCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0400 && u <= 0x04FF);
}
bool isLatin(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
           (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7);
}
bool isBlank(QChar c) {
    return c.isSpace() || c == QChar(0x00A0);
}

// Addresses and mail: not words.
bool isAddress(QStringView token) {
    // A slash counts only together with a dot: site.ru/page is dropped, while и/или goes on to be
    // read as two words.
    return token.contains(QLatin1String("://")) ||
           token.startsWith(QLatin1String("www."), Qt::CaseInsensitive) || token.contains(u'@') ||
           token.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
           (token.contains(u'/') && token.contains(u'.'));
}

} // namespace

std::vector<spell_words::Word> spell_words::words(QStringView text) {
    std::vector<Word> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // One token: up to the next blank.
        while (i < n && isBlank(text.at(i)))
            ++i;
        const qsizetype tokenBegin = i;
        while (i < n && !isBlank(text.at(i)))
            ++i;
        const QStringView token = text.mid(tokenBegin, i - tokenBegin);
        if (token.isEmpty() || isAddress(token))
            continue;
        qsizetype k = 0;
        while (k < token.size()) {
            const QChar c = token.at(k);
            if (c == u'&') {
                // An entity is skipped whole.
                qsizetype j = k + 1;
                while (j < token.size() && j - k < 12 &&
                       (token.at(j).isLetterOrNumber() || token.at(j) == u'#'))
                    ++j;
                // Without a closing semicolon only the ampersand is skipped and the letters after
                // it are read as text: AT&T gives AT, and the lone T is too short to report.
                k = (j < token.size() && token.at(j) == u';') ? j + 1 : k + 1;
                continue;
            }
            if (!c.isLetterOrNumber()) {
                ++k;
                continue;
            }
            const qsizetype begin = k;
            bool digits = false;
            // A word that sets both this flag and the Latin one, such as a Russian word with a
            // Latin c in it, is left out, since neither language fits.
            bool cyrillic = false;
            bool latin = false;
            bool other = false;
            while (k < token.size()) {
                const QChar d = token.at(k);
                if (d.isLetter() || d.isMark()) {
                    cyrillic |= isCyrillic(d);
                    latin |= isLatin(d);
                    other |= !isCyrillic(d) && !isLatin(d) && !d.isMark();
                    ++k;
                } else if (d.isDigit() || d == u'_') {
                    digits = true;
                    ++k;
                } else if ((d == u'\'' || d == QChar(0x2019)) && k + 1 < token.size() &&
                           token.at(k + 1).isLetter() && latin && !cyrillic) {
                    ++k; // don't, it's
                } else {
                    break;
                }
            }
            // A word with digits (h1, mp3, 2кг) is no word to check.
            if (!digits && !other && cyrillic != latin && k - begin > 1)
                out.push_back({tokenBegin + begin, tokenBegin + k,
                               cyrillic ? Language::Russian : Language::English});
        }
    }
    return out;
}

std::vector<QString> spell_words::yoVariants(const QString& word) {
    std::vector<QString> out{word};
    const QChar yo(0x0451), YO(0x0401), ye(0x0435), YE(0x0415);
    if (word.contains(yo) || word.contains(YO)) {
        QString plain = word;
        plain.replace(yo, ye).replace(YO, YE);
        out.push_back(plain);
        return out;
    }
    std::vector<qsizetype> positions;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word.at(i) == ye || word.at(i) == YE)
            positions.push_back(i);
    }
    // Up to six letters are tried, which keeps the list at eight spellings or fewer: the word, six
    // single changes and the full change.
    if (positions.empty() || positions.size() > 6)
        return out;
    for (qsizetype p : positions) {
        QString v = word;
        v[p] = word.at(p) == ye ? yo : YO;
        out.push_back(v);
    }
    // With one position the full change would only repeat the single one.
    if (positions.size() > 1) {
        QString all = word;
        for (qsizetype p : positions)
            all[p] = word.at(p) == ye ? yo : YO;
        out.push_back(all);
    }
    return out;
}
