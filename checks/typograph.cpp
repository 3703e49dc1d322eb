/*
 * Applies Russian typography to the text parts of a range of a marked-up document: quotes, dashes,
 * ellipses, signs such as (c), and no-break spaces. apply() scans the markup up to the range to
 * learn the state there, then collects the text runs and feeds them in document order to one Rules
 * object. A run is read into units, rewritten in passes and leaves its edits in a list, which
 * result() finally splices into the source. The last character and the quote depth carry over
 * between runs, so a tag inside a sentence does not cut off the context.
 */
#include "checks/typograph.h"

#include "checks/markup_scan.h"
#include "core/cp1251.h"

#include <QHash>

#include <vector>

namespace {

constexpr char16_t kNbsp = 0x00A0;
constexpr char16_t kLaquo = 0x00AB;
constexpr char16_t kRaquo = 0x00BB;
constexpr char16_t kBdquo = 0x201E;
constexpr char16_t kLdquo = 0x201C;
constexpr char16_t kMdash = 0x2014;
constexpr char16_t kNdash = 0x2013;
constexpr char16_t kHellip = 0x2026;
constexpr char16_t kCopy = 0x00A9;
constexpr char16_t kReg = 0x00AE;
constexpr char16_t kTrade = 0x2122;
constexpr char16_t kOpaque = 0xFFFC; // an entity the rules do not read

struct Named {
    char16_t c;
    const char* name;
};
constexpr Named kNamed[] = {
    {kNbsp, "nbsp"},   {kLaquo, "laquo"}, {kRaquo, "raquo"}, {kBdquo, "bdquo"},
    {kLdquo, "ldquo"}, {kMdash, "mdash"}, {kNdash, "ndash"}, {kHellip, "hellip"},
    {kCopy, "copy"},   {kReg, "reg"},     {kTrade, "trade"}, {0x2116, "numero"},
    {0x00A7, "sect"},
};

// Names are case-sensitive. One outside the table, such as quot or amp, comes back as kOpaque,
// which the rules do not rewrite, so it keeps its source text.
char16_t namedCharacter(QStringView name) {
    for (const Named& n : kNamed) {
        if (name == QLatin1String(n.name))
            return n.c;
    }
    return kOpaque;
}

QString reference(char16_t c) {
    for (const Named& n : kNamed) {
        if (n.c == c)
            return QLatin1Char('&') + QLatin1String(n.name) + QLatin1Char(';');
    }
    return QStringLiteral("&#%1;").arg(static_cast<int>(c));
}

// One character of the text as the rules read it: an entity is one unit.
struct Unit {
    qsizetype begin; // in the document
    qsizetype end;
    char16_t c;
    bool changed = false;
};

bool isSpace(char16_t c) {
    return c == ' ' || c == kNbsp;
}
bool isLetter(char16_t c) {
    return c != kOpaque && QChar(c).isLetter();
}
bool isDigit(char16_t c) {
    return c >= '0' && c <= '9';
}
// Where an opening quote may stand after.
bool opensAfter(char16_t c) {
    // 0 is the value of previous while nothing has been read, so a quote at the very start opens.
    // The opening quotes are listed because run() rewrites units as it goes: a second straight
    // quote right after the first already sees « there.
    return c == 0 || c == ' ' || c == kNbsp || c == '\r' || c == '\n' || c == '\t' || c == '(' ||
           c == '[' || c == '{' || c == kLaquo || c == kBdquo || c == kMdash || c == kNdash ||
           c == '-' || c == '>';
}

bool isUnit(QStringView word) {
    static const QStringList units = {
        QStringLiteral("%"),   QStringLiteral("‰"),   QStringLiteral("°"),    QStringLiteral("кг"),
        QStringLiteral("г"),   QStringLiteral("мг"),  QStringLiteral("км"),   QStringLiteral("м"),
        QStringLiteral("см"),  QStringLiteral("мм"),  QStringLiteral("дм"),   QStringLiteral("л"),
        QStringLiteral("мл"),  QStringLiteral("руб"), QStringLiteral("р"),    QStringLiteral("коп"),
        QStringLiteral("тыс"), QStringLiteral("млн"), QStringLiteral("млрд"), QStringLiteral("шт"),
        QStringLiteral("ч"),   QStringLiteral("мин"), QStringLiteral("сек"),  QStringLiteral("га"),
        QStringLiteral("кВт"), QStringLiteral("Вт"),  QStringLiteral("МБ"),   QStringLiteral("КБ"),
        QStringLiteral("ГБ"),  QStringLiteral("Мб"),  QStringLiteral("Кб"),   QStringLiteral("Гб"),
        QStringLiteral("Гц"),  QStringLiteral("кГц"), QStringLiteral("МГц"),  QStringLiteral("ГГц"),
        QStringLiteral("$"),   QStringLiteral("€"),   QStringLiteral("₽"),  QStringLiteral("гг"),
        QStringLiteral("px"),
    };
    return units.contains(word);
}

class Rules {
public:
    Rules(QStringView document, const typograph::Options& options)
        : m_doc(document), m_options(options) {}

    // Reads the units of document[begin, end).
    void addRun(qsizetype begin, qsizetype end) {
        m_units.clear();
        for (qsizetype i = begin; i < end;) {
            const char16_t c = m_doc.at(i).unicode();
            if (c == '&') {
                qsizetype j = i + 1;
                while (j < end && j - i < 12 &&
                       (m_doc.at(j).isLetterOrNumber() || m_doc.at(j) == u'#'))
                    ++j;
                if (j < end && j > i + 1 && m_doc.at(j) == u';') {
                    const QStringView name = m_doc.mid(i + 1, j - i - 1);
                    char16_t decoded = kOpaque;
                    if (name.startsWith(u'#')) {
                        bool ok = false;
                        const uint code = name.at(1) == u'x' || name.at(1) == u'X'
                                              ? name.mid(2).toUInt(&ok, 16)
                                              : name.mid(1).toUInt(&ok, 10);
                        // Decoded, these four characters would set off the rules, so &#34; stays
                        // as written instead of becoming a typographic quote. A code too large for
                        // one char16_t stays opaque as well. By contrast, &#160; and &nbsp; both
                        // become the same no-break space.
                        if (ok && code < 0xFFFF && code != '"' && code != '-' && code != '.' &&
                            code != ' ')
                            decoded = static_cast<char16_t>(code);
                    } else {
                        decoded = namedCharacter(name);
                    }
                    m_units.push_back({i, j + 1, decoded});
                    i = j + 1;
                    continue;
                }
            }
            m_units.push_back({i, i + 1, c});
            ++i;
        }
        run();
    }

    // Writes document[from, to) with the changed units.
    QString result(qsizetype from, qsizetype to) const {
        QString out;
        out.reserve(to - from + to / 16);
        qsizetype at = from;
        // Needs the edits in ascending order, which holds because runs and their units are taken
        // from left to right. An edit replaces exactly one source character; what lies between
        // edits, tags included, is copied as it stands.
        for (const auto& [begin, text] : m_changes) {
            out += m_doc.mid(at, begin - at);
            out += text;
            at = begin + 1;
        }
        out += m_doc.mid(at, to - at);
        return out;
    }

    // Context kept across the runs of one range.
    char16_t previous = 0;
    int depth = 0;

private:
    // Gives 0 outside the run, so looking ahead stops at the run's end, while before() can look
    // back into the preceding run through previous.
    char16_t at(qsizetype i) const {
        return i >= 0 && i < static_cast<qsizetype>(m_units.size()) ? m_units[i].c : 0;
    }
    char16_t before(qsizetype i) const { return i > 0 ? m_units[i - 1].c : previous; }
    void set(qsizetype i, char16_t c) {
        m_units[i].c = c;
        m_units[i].changed = true;
    }
    // A group of units replaced by one character (the first unit holds it).
    void merge(qsizetype i, qsizetype count, char16_t c) {
        set(i, c);
        for (qsizetype k = 1; k < count; ++k) {
            m_units[i + k].c = 0;
            m_units[i + k].changed = true;
        }
    }
    bool matches(qsizetype i, const char* ascii) const {
        for (qsizetype k = 0; ascii[k]; ++k) {
            const char16_t c = at(i + k);
            if (c == 0 || QChar(c).toLower() != QLatin1Char(ascii[k]))
                return false;
        }
        return true;
    }

    void run() {
        const qsizetype n = static_cast<qsizetype>(m_units.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = m_units[i].c;
            // Takes exactly three dots. In a row of four, the first position fails on the dot that
            // follows and the second on the dot before it, so the row stays as it is.
            if (c == '.' && at(i + 1) == '.' && at(i + 2) == '.' && before(i) != '.' &&
                at(i + 3) != '.') {
                merge(i, 3, kHellip);
                i += 2;
            } else if (c == '(' && (matches(i, "(c)") || matches(i, "(r)"))) {
                // The letter is read here before merge() clears its unit.
                merge(i, 3, QChar(at(i + 1)).toLower() == u'c' ? kCopy : kReg);
                i += 2;
            } else if (c == '(' && matches(i, "(tm)")) {
                merge(i, 4, kTrade);
                i += 3;
            }
        }
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = m_units[i].c;
            if (c == '-') {
                // The space before the dash becomes no-break so that the dash cannot start a line.
                // In "я - он" the short-word rule has already changed that space, and an &nbsp; in
                // the source counts as one too; neither is set again, so the entity keeps its
                // spelling.
                if (i > 0 && isSpace(at(i - 1)) &&
                    (at(i + 1) == ' ' || at(i + 1) == '\r' || at(i + 1) == '\n')) {
                    if (at(i - 1) != kNbsp)
                        set(i - 1, kNbsp);
                    set(i, kMdash);
                } else if (isDigit(before(i)) && isDigit(at(i + 1))) {
                    set(i, kNdash);
                }
            } else if (c == '"') {
                // Traced on "a "b" c": the first quote opens with « at depth 0, the second follows
                // a space and opens with „ at depth 1, the one after b closes with “ at depth 2,
                // and the last closes with » at depth 1. Depth is held between 0 and 2, so surplus
                // quotes cannot drive it further.
                if (opensAfter(before(i))) {
                    set(i, depth == 0 ? kLaquo : kBdquo);
                    depth = std::min(depth + 1, 2);
                } else {
                    set(i, depth >= 2 ? kLdquo : kRaquo);
                    depth = std::max(depth - 1, 0);
                }
            } else if (c == kLaquo || c == kBdquo) {
                // Typographic quotes already in the text, as characters or as entities, are kept
                // but counted, so that straight ones inside them come out as inner quotes.
                depth = std::min(depth + 1, 2);
            } else if (c == kRaquo || c == kLdquo) {
                depth = std::max(depth - 1, 0);
            } else if (c == ' ' && i > 0 && i + 1 < n && !isSpace(at(i + 1)) && at(i + 1) != '\r' &&
                       at(i + 1) != '\n') {
                if (shortWordBefore(i) || at(i - 1) == 0x2116 || at(i - 1) == 0x00A7 ||
                    (isDigit(at(i - 1)) && unitAfter(i + 1)))
                    set(i, kNbsp);
            }
        }
        // Cleared units are passed over: after a run that ends in three dots the next run sees the
        // ellipsis. A run without units leaves previous alone.
        for (qsizetype i = n - 1; i >= 0; --i) {
            if (m_units[i].c != 0) {
                previous = m_units[i].c;
                break;
            }
        }
        for (const Unit& u : m_units) {
            if (!u.changed)
                continue;
            QString text = u.c == 0 ? QString() : represent(u.c);
            // A merged group: its first unit carries the text, the rest are dropped one by one.
            for (qsizetype k = u.begin; k < u.end; ++k) {
                m_changes.push_back({k, k == u.begin ? text : QString()});
            }
        }
    }

    // A one- or two-letter word ends at i - 1.
    bool shortWordBefore(qsizetype i) const {
        qsizetype k = i - 1;
        int letters = 0;
        while (k >= 0 && isLetter(m_units[k].c) && letters < 3) {
            ++letters;
            --k;
        }
        if (letters == 0 || letters > 2)
            return false;
        // At the start of a run this character comes from the run before, so the tail of a word
        // split by a tag is not taken for a short word. The hyphen test does the same for the
        // second half of "кто-то".
        const char16_t b = k >= 0 ? m_units[k].c : previous;
        return !isLetter(b) && !isDigit(b) && b != kOpaque && b != '&' && b != '\'' && b != '-';
    }
    // A unit word starts at i and ends before a non-letter.
    bool unitAfter(qsizetype i) const {
        QString word;
        qsizetype k = i;
        const qsizetype n = static_cast<qsizetype>(m_units.size());
        while (k < n && word.size() < 5 && m_units[k].c != 0 && m_units[k].c != kOpaque &&
               !isSpace(m_units[k].c) && (isLetter(m_units[k].c) || word.isEmpty())) {
            word += QChar(m_units[k].c);
            ++k;
            if (!isLetter(m_units[k - 1].c))
                break; // a sign (%, $, °) is a unit of its own
        }
        // A letter here means that the word goes on, after a sign or after the five letters read,
        // so it is no unit.
        if (k < n && isLetter(m_units[k].c))
            return false;
        return isUnit(word);
    }

    QString represent(char16_t c) const {
        // The named-reference option wins; without it a character becomes a reference only when
        // the target is Windows-1251 and cannot hold it.
        const bool named = m_options.namedReferences
                               ? true
                               : m_options.windows1251 && !cp1251::isRepresentable(QChar(c));
        if (named && c != ' ')
            return reference(c);
        return QString(QChar(c));
    }

    QStringView m_doc;
    typograph::Options m_options;
    std::vector<Unit> m_units;

public:
    // Every changed document character: its position and the text that replaces it.
    std::vector<std::pair<qsizetype, QString>> m_changes;
};

} // namespace

QString typograph::apply(QStringView document, qsizetype from, qsizetype to,
                         const Options& options) {
    from = std::clamp<qsizetype>(from, 0, document.size());
    // The lower bound is the clamped start, so a reversed range becomes empty and not negative.
    to = std::clamp<qsizetype>(to, from, document.size());
    markup_scan::State state;
    // The markup state at the range's start.
    markup_scan::scan(reinterpret_cast<const char16_t*>(document.utf16()), from, state,
                      [](qsizetype, qsizetype, markup_scan::Kind) {});
    Rules rules(document, options);
    // Lets a quote at the range's edge see its neighbour: right after a letter it closes, after a
    // space it opens.
    if (from > 0)
        rules.previous = document.at(from - 1).unicode();
    struct Run {
        qsizetype begin, end;
    };
    std::vector<Run> runs;
    markup_scan::scan(reinterpret_cast<const char16_t*>(document.utf16()) + from, to - from, state,
                      [&](qsizetype b, qsizetype e, markup_scan::Kind kind) {
                          // This scan counts from the range's start, hence the added offset. Other
                          // kinds get no edits and come out unchanged.
                          if (kind == markup_scan::Kind::Text)
                              runs.push_back({from + b, from + e});
                      });
    for (const Run& run : runs)
        rules.addRun(run.begin, run.end);
    return rules.result(from, to);
}
