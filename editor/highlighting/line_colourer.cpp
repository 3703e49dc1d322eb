/*
 * Turns a highlighting scheme into flat lookup tables and uses them to split one line of text into
 * styled runs. The rules are prepared once per scheme: 128-entry character tables, comment markers
 * and a hashed keyword set. A short-lived colourer then walks the line, testing the flags of each
 * character to choose a rule. What the line leaves open travels as a small state from one line's
 * end to the next line's start. A long line can also be coloured from a point inside it, stopping
 * early where it meets a point of an earlier colouring in an equal state.
 */
#include "editor/highlighting/line_colourer.h"

#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/scheme_rules.h"

#include <QtGlobal>

#include <string_view>
#include <type_traits>

// --- Keyword table -----------------------------------------------------------------------------

void KeywordTable::add(std::string_view lowered, int element) {
    // The first element to claim a word keeps it; a later duplicate is dropped here, so build()
    // never sees the same word twice.
    for (const auto& [word, e] : m_pending)
        if (word == lowered)
            return;
    m_pending.emplace_back(std::string(lowered), element);
}

std::uint32_t KeywordTable::hash(const char* s, int n) {
    // FNV-1a, with unsigned overflow wrapping as intended. Bytes go in as unsigned char so that
    // the result doesn't depend on whether char is signed. build() and find() must hash alike, or
    // stored words are not found.
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
    return h;
}

void KeywordTable::build() {
    // The size stays a power of two, so that `& m_mask` can stand in for a modulo, and at least
    // four times the word count: 5 words need 20 slots and get 32. The free slots keep probing
    // short and guarantee that the search loops end.
    std::uint32_t size = 16;
    while (size < m_pending.size() * 4)
        size *= 2;
    m_slots.assign(size, Slot{});
    m_mask = size - 1;
    m_text.clear();
    for (const auto& [word, element] : m_pending) {
        const int n = int(word.size());
        std::uint32_t i = hash(word.data(), n) & m_mask;
        // Linear probing: a negative element marks a free slot, and the index wraps round at the
        // table's end.
        while (m_slots[i].element >= 0)
            i = (i + 1) & m_mask;
        // The offset is taken before the word is appended, so it points at the word's first byte
        // in m_text. The words lie there back to back without terminators, which is why each slot
        // keeps its length.
        m_slots[i] = {std::uint32_t(m_text.size()), std::uint8_t(n), std::int8_t(element)};
        m_text += word;
        m_maxLength = qMax(m_maxLength, n);
        // One bit per word length in 64 bits, so a word may have at most 63 characters; the
        // SchemeRules constructor filters out longer ones.
        m_lengths |= std::uint64_t(1) << n;
        const auto c = static_cast<unsigned char>(word[0]);
        // A bitmap of first characters: 'a' is 97, which sets bit 33 of entry 1. It needs
        // non-empty words, since word[0] is read just above.
        m_firstChars[c >> 6] |= std::uint64_t(1) << (c & 63);
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
}

int KeywordTable::find(const char* lowered, int length) const {
    // Before build() there are no slots, and masking would still give an index.
    if (m_slots.empty())
        return -1;
    std::uint32_t i = hash(lowered, length) & m_mask;
    while (m_slots[i].element >= 0) {
        const Slot& s = m_slots[i];
        // Different words can share a chain, so the text itself decides. Comparing lengths first
        // spares most text comparisons.
        if (s.length == length && std::string_view(m_text.data() + s.offset, s.length) ==
                                      std::string_view(lowered, std::size_t(length)))
            return s.element;
        i = (i + 1) & m_mask;
    }
    return -1;
}

// --- Prepared rules ----------------------------------------------------------------------------

namespace {

constexpr char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

bool isAscii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() >= 128)
            return false;
    return true;
}

} // namespace

// The order of the steps matters: symbol flags must be complete before keywords are filtered by
// them, and the Cut flags must be set before the markers are checked for cuts.
SchemeRules::SchemeRules(const HighlightScheme& scheme) {
    quoteElement.fill(-1);
    symbolElement.fill(-1);
    Q_ASSERT(scheme.elementCount() <= HighlightStyle::MaxElements);
    // The rules' characters are ASCII (so that 8-bit and UTF-8 text colour alike); anything else
    // in the data could never match and is left out.
    for (int c = '0'; c <= '9'; ++c)
        flags[c] |= Digit;
    // The assertion above vanishes in release builds; this limit still holds there, and elements
    // beyond it are ignored.
    const int count = qMin(scheme.elementCount(), int(HighlightStyle::MaxElements));
    elementQuote.assign(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const ElementStyle& e = scheme.element(i);
        switch (e.kind) {
        case ElementKind::Quote: {
            const char16_t q = e.quote.unicode();
            // A zero quote means none is set, and from 128 up the character would index past the
            // tables.
            if (q == 0 || q >= 128)
                break;
            // Kept for each quote element, even when an earlier one owns the same character, so
            // that a state naming this element can still find its closing quote. A zero left here
            // tells reachable() that the element has no quote.
            elementQuote[std::size_t(i)] = q;
            if (quoteElement[q] < 0) {
                quoteElement[q] = std::int8_t(i);
                flags[q] |= QuoteChar;
            }
            break;
        }
        case ElementKind::Symbol:
            for (QChar ch : e.symbols) {
                const char16_t c = ch.unicode();
                // When two elements list the same symbol, the first one keeps it.
                if (c < 128 && symbolElement[c] < 0) {
                    symbolElement[c] = std::int8_t(i);
                    flags[c] |= Symbol;
                }
            }
            break;
        case ElementKind::Keyword:
            break;
        }
    }
    // Keywords after the symbols: a word never holds a symbol, so keywords that do never match.
    for (int i = 0; i < count; ++i) {
        const ElementStyle& e = scheme.element(i);
        if (e.kind != ElementKind::Keyword)
            continue;
        for (const QString& word : e.keywords) {
            // 63 is the longest length that fits the table's 64-bit length mask and the 64-byte
            // buffer in keywordAt(). The ASCII test also keeps the flags lookup below within its
            // table.
            if (word.isEmpty() || word.size() > 63 || !isAscii(word))
                continue;
            std::string lowered;
            bool holdsSymbol = false;
            for (QChar ch : word) {
                holdsSymbol = holdsSymbol || (flags[ch.unicode()] & Symbol);
                lowered += char(asciiLower(ch.unicode()));
            }
            if (!holdsSymbol)
                keywords.add(lowered, i);
        }
    }
    keywords.build();

    if (isAscii(scheme.lineComment()))
        lineComment = scheme.lineComment().toStdU16String();
    // Both markers are needed or neither is used: a comment with no closing marker could not end,
    // and findMarker() reads the marker's first character without checking for an empty one.
    if (isAscii(scheme.blockCommentLeft()) && isAscii(scheme.blockCommentRight()) &&
        !scheme.blockCommentLeft().isEmpty() && !scheme.blockCommentRight().isEmpty()) {
        blockLeft = scheme.blockCommentLeft().toStdU16String();
        blockRight = scheme.blockCommentRight().toStdU16String();
    }
    if (!lineComment.empty())
        flags[lineComment[0]] |= LineMarker;
    if (!blockLeft.empty())
        flags[blockLeft[0]] |= BlockMarker;
    for (char16_t c : {u' ', u'"', u'\'', u','})
        flags[c] |= Cut;
    // A marker of two or more characters that holds a cut is split between runs when links are
    // underlined, so it can't match there. A marker "rem " holds a space and counts; a lone
    // apostrophe fits in one run and doesn't.
    const auto holdsCut = [this](const std::u16string& marker) {
        if (marker.size() < 2)
            return false;
        for (char16_t c : marker)
            if (flags[c] & Cut)
                return true;
        return false;
    };
    lineCommentCut = holdsCut(lineComment);
    blockLeftCut = holdsCut(blockLeft);
    blockRightCut = holdsCut(blockRight);
}

// --- Colouring -------------------------------------------------------------------------------

namespace {

// Appends runs, merging a run into the previous one of the same style.
class RunSink {
public:
    // The caller's vector is emptied but keeps its capacity, so colouring line after line soon
    // stops allocating.
    explicit RunSink(std::vector<StyleRun>& runs) : m_runs(runs) { m_runs.clear(); }
    void add(int start, int length, int style) {
        if (length <= 0)
            return;
        // Only the length grows, which is right because runs arrive in order without gaps: {0, 3}
        // followed by (3, 2) in the same style becomes {0, 5}.
        if (!m_runs.empty() && m_runs.back().style == style)
            m_runs.back().length += length;
        else
            m_runs.push_back({start, length, style});
    }

private:
    std::vector<StyleRun>& m_runs;
};

// One pass over one line, for 8-bit or UTF-16 text. It refers to the rules, the text and the run
// vector without owning them, so all three must outlive it.
template <typename CharT> class Colourer {
public:
    using View = std::basic_string_view<CharT>;

    Colourer(const SchemeRules& rules, View line, LineState state, std::vector<StyleRun>& runs)
        : m_rules(rules), m_text(line), m_state(state), m_sink(runs) {}

    // Colouring from a resume point, noting points and watching for earlier ones.
    void resumeAt(const ResumePoint& from, ResumeWatch& watch) {
        m_from = from.offset;
        m_lineComment = from.lineComment;
        m_firstWordStart = from.wordStart;
        m_watch = &watch;
        // The starting point itself is due to be noted at the first step, so the caller need not
        // carry it over separately.
        m_nextPoint = from.offset;
        // Points at or before the start are skipped; otherwise the colouring could stop at the
        // very place it begins.
        while (watch.earlier != watch.earlierEnd && watch.earlier->offset <= from.offset)
            ++watch.earlier;
    }

    LineState colour(bool underlineLinks) {
        const int n = int(m_text.size());
        if (!underlineLinks) {
            colourRun(m_from, n);
            return m_state;
        }
        // The line is cut into runs at spaces, double quotes, apostrophes and commas, each of
        // which is a run of its own; a run that begins with a web or mail address is drawn as an
        // address and skips the rules. The text between addresses is coloured in one go, with
        // every cut ending a word and starting a new one, as colouring run by run would.
        m_cut = true;
        m_stop |= SchemeRules::Cut;
        m_wordEnd |= SchemeRules::Cut;
        int segment = m_from;
        int i = m_from;
        while (i < n) {
            if (flagsAt(i) & SchemeRules::Cut) {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && !(flagsAt(j) & SchemeRules::Cut))
                ++j;
            if (startsWith(i, j, u"http://") || startsWith(i, j, u"mailto:")) {
                colourRun(segment, i);
                // From the stopping point on, the earlier colouring holds, so no further run may
                // be added.
                if (m_stopped)
                    return m_state;
                m_sink.add(i, j - i, HighlightStyle::Url);
                segment = j;
            }
            i = j;
        }
        colourRun(segment, n);
        return m_state;
    }

private:
    // Going through the unsigned type keeps byte 0xC3 at 195; where char is signed, a direct
    // conversion would give a huge value instead.
    char32_t unit(int i) const { return static_cast<std::make_unsigned_t<CharT>>(m_text[i]); }

    std::uint8_t flagsAt(int i) const {
        const char32_t c = unit(i);
        // Characters outside ASCII have no flags, which makes them ordinary text for every rule.
        return c < 128 ? m_rules.flags[c] : 0;
    }

    bool startsWith(int i, int end, std::u16string_view prefix) const {
        if (end - i < int(prefix.size()))
            return false;
        // The prefix must be given in lower case; the text may be in either. A non-ASCII unit is
        // replaced by 0, which matches no prefix character.
        for (std::size_t k = 0; k < prefix.size(); ++k)
            if (asciiLower(char16_t(unit(i + int(k)) < 128 ? unit(i + int(k)) : 0)) != prefix[k])
                return false;
        return true;
    }

    bool matches(int i, int end, const std::u16string& marker) const {
        if (marker.empty() || end - i < int(marker.size()))
            return false;
        for (std::size_t k = 0; k < marker.size(); ++k)
            if (unit(i + int(k)) != marker[k])
                return false;
        return true;
    }

    // Position of `marker` in [from, end), or -1.
    int findMarker(int from, int end, const std::u16string& marker) const {
        // The marker must not be empty. Only the block comment state leads here, and that state
        // requires a block comment in the scheme.
        const CharT first = static_cast<CharT>(marker[0]);
        // The last position where the marker still fits: with end 10 and three characters it is 7,
        // so only the first 8 units are searched for its first character. A marker longer than the
        // range makes the loop not run at all.
        const int last = end - int(marker.size());
        int p = from;
        while (p <= last) {
            const std::size_t f =
                m_text.substr(0, std::size_t(last + 1)).find(first, std::size_t(p));
            if (f == View::npos)
                return -1;
            p = int(f);
            if (matches(p, end, marker))
                return p;
            ++p;
        }
        return -1;
    }

    // At a point between two steps: notes a resume point, or stops where an earlier colouring
    // was in the same state. Points fall where colouring from them sees the same words and
    // addresses: with the line cut into runs, at a cut or just after one.
    bool atPoint(int i, bool wordStart) {
        ResumeWatch& w = *m_watch;
        while (w.earlier != w.earlierEnd && w.earlier->offset < i)
            ++w.earlier;
        if (m_cut && i > 0 && !(flagsAt(i - 1) & SchemeRules::Cut) &&
            !(flagsAt(i) & SchemeRules::Cut))
            return false;
        const ResumePoint here{i, m_state, m_lineComment, wordStart};
        // The offset alone is not enough: open state, line comment and word start must agree too,
        // since each of them changes how the rest is coloured.
        if (w.earlier != w.earlierEnd && w.earlier->offset == i && *w.earlier == here) {
            w.stoppedAt = i;
            m_stopped = true;
            return true;
        }
        // Spacing counts from the last point noted. Points fall only between steps, so a long
        // stretch coloured in one step leaves a wider gap.
        if (i >= m_nextPoint) {
            w.points.push_back(here);
            m_nextPoint = i + w.spacing;
        }
        return false;
    }

    // Rules 2 to 10 over [i, end), text without addresses, the state carried in and out.
    void colourRun(int i, int end) {
        // The resume point's word start applies to the first run only; each later run follows an
        // address and starts a word.
        bool wordStart = m_firstWordStart; // the run's first character starts a word
        m_firstWordStart = true;
        while (i < end) {
            if (m_watch && atPoint(i, wordStart))
                return;
            if (m_lineComment) {
                m_sink.add(i, end - i, HighlightStyle::Comment);
                return;
            }
            if (m_state.kind == LineState::BlockComment) {
                // With the line in runs, a closing marker that holds a cut can't match, so the
                // comment stays open.
                const int p =
                    m_cut && m_rules.blockRightCut ? -1 : findMarker(i, end, m_rules.blockRight);
                // The state is left as it is, so the comment goes on in the next run or the next
                // line.
                if (p < 0) {
                    m_sink.add(i, end - i, HighlightStyle::Comment);
                    return;
                }
                const int stop = p + int(m_rules.blockRight.size());
                m_sink.add(i, stop - i, HighlightStyle::Comment);
                i = stop;
                m_state = LineState::normal();
                // A word may start after the marker when it ends in a symbol (both do).
                wordStart = (flagsAt(stop - 1) & SchemeRules::Symbol) != 0;
                continue;
            }
            if (m_state.kind == LineState::Quote) {
                const int style = HighlightStyle::element(m_state.quoteElement);
                const CharT q = static_cast<CharT>(m_rules.elementQuote[m_state.quoteElement]);
                // The search is cut off at `end`, so that a quote inside a following address
                // doesn't close this text.
                const std::size_t f = m_text.substr(0, std::size_t(end)).find(q, std::size_t(i));
                if (f == View::npos) {
                    m_sink.add(i, end - i, style);
                    return;
                }
                m_sink.add(i, int(f) + 1 - i, style);
                i = int(f) + 1;
                m_state = LineState::normal();
                // Not right after quoted text, unless its quote cut the line there.
                wordStart = m_cut && (flagsAt(int(f)) & SchemeRules::Cut);
                continue;
            }

            const std::uint8_t fl = flagsAt(i);
            // Markers come before quotes and symbols, since they may begin with the same
            // character. With "<!--" as marker and '<' as symbol, "<b" fails the match and falls
            // through to the symbol rule.
            if ((fl & SchemeRules::BlockMarker) && !(m_cut && m_rules.blockLeftCut) &&
                matches(i, end, m_rules.blockLeft)) {
                m_sink.add(i, int(m_rules.blockLeft.size()), HighlightStyle::Comment);
                i += int(m_rules.blockLeft.size());
                m_state = LineState::blockComment();
                continue;
            }
            if ((fl & SchemeRules::LineMarker) && !(m_cut && m_rules.lineCommentCut) &&
                matches(i, end, m_rules.lineComment)) {
                // i stays put: the next pass colours the rest as a comment, after atPoint() has
                // seen the new state.
                m_lineComment = true; // the rest of the line, later runs included
                continue;
            }
            if (fl & SchemeRules::QuoteChar) {
                const int e = m_rules.quoteElement[unit(i)];
                m_sink.add(i, 1, HighlightStyle::element(e));
                ++i;
                // The next pass looks for the closing quote. For "a" in quotes this adds {0, 1},
                // then the pass from 1 finds the quote at 2 and adds two more units, merged into
                // {0, 3}.
                m_state = LineState::quote(e);
                continue;
            }
            if (fl & SchemeRules::Symbol) {
                m_sink.add(i, 1, HighlightStyle::element(m_rules.symbolElement[unit(i)]));
                ++i;
                wordStart = true;
                continue;
            }
            if (m_cut && (fl & SchemeRules::Cut)) {
                // A cut that means nothing else in this scheme: a one-character run and word.
                int length = 0;
                const int k = keywordAt(i, i + 1, length);
                m_sink.add(i, 1, k >= 0 ? HighlightStyle::element(k) : HighlightStyle::Plain);
                ++i;
                wordStart = true;
                continue;
            }
            if (wordStart) {
                // Cleared before the attempt, so number and keyword are tried once per word. In
                // "h1" the 1 stays plain, and in "12px" only the 12 is a number.
                wordStart = false;
                if (fl & SchemeRules::Digit) {
                    const int j = numberEnd(i, end);
                    m_sink.add(i, j - i, HighlightStyle::Number);
                    i = j;
                    continue;
                }
                int length = 0;
                const int k = keywordAt(i, end, length);
                if (k >= 0) {
                    m_sink.add(i, length, HighlightStyle::element(k));
                    i += length;
                    continue;
                }
            }
            // Plain text up to the next character that could change something mid-word.
            int j = i + 1;
            // The search starts one past i, so at least one character is consumed. That keeps the
            // loop moving when a character begins a marker but the rest of the marker doesn't
            // follow.
            while (j < end && !(flagsAt(j) & m_stop))
                ++j;
            m_sink.add(i, j - i, HighlightStyle::Plain);
            i = j;
        }
    }

    // Digits, full stops, minus signs and capital E; at a second full stop the number ends just
    // before the first one.
    int numberEnd(int i, int end) const {
        // "1.5" is taken whole. In "1.5.2" the first stop is at 1 and the second at 3, so 1 is
        // returned and only the leading "1" is a number. The caller starts on a digit, so the
        // result is always past i.
        int firstStop = -1;
        int j = i;
        while (j < end) {
            const char32_t c = unit(j);
            if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'E') {
                ++j;
            } else if (c == u'.') {
                if (firstStop >= 0)
                    return firstStop;
                firstStop = j++;
            } else {
                break;
            }
        }
        return j;
    }

    // The keyword style of the word at i (up to the next symbol, cut or end), or -1.
    int keywordAt(int i, int end, int& length) const {
        const KeywordTable& kw = m_rules.keywords;
        const char32_t c0 = unit(i);
        // A cheap test on the first character that turns most words away before any copying or
        // hashing.
        if (c0 >= 128 || !kw.mayStartWith(static_cast<unsigned char>(asciiLower(char16_t(c0)))))
            return -1;
        char buf[64];
        const int most = kw.maxLength();
        int n = 0;
        for (int j = i; j < end; ++j) {
            const char32_t c = unit(j);
            if (c < 128 && (m_rules.flags[c] & m_wordEnd))
                break;
            // A word longer than the longest keyword, or with a non-ASCII character in it, is no
            // keyword; its beginning is not tried on its own. This return also keeps n within the
            // buffer.
            if (n == most || c >= 128)
                return -1;
            buf[n++] = char(asciiLower(char16_t(c)));
        }
        if (!kw.hasLength(n))
            return -1;
        // Set even when the lookup then fails, so callers may use it only with a result of 0 or
        // more.
        length = n;
        return kw.find(buf, n);
    }

    const SchemeRules& m_rules;
    View m_text;
    LineState m_state;
    RunSink m_sink;
    bool m_lineComment = false;
    bool m_firstWordStart = true; // the first run's first character starts a word
    int m_from = 0;               // where colouring starts
    ResumeWatch* m_watch = nullptr;
    int m_nextPoint = 0;
    bool m_stopped = false;
    bool m_cut = false;                         // the line is cut into runs (addresses underlined)
    std::uint8_t m_stop = SchemeRules::Special; // ends plain text
    std::uint8_t m_wordEnd = SchemeRules::Symbol; // ends a word
};

// Maps a state the scheme can't be in to Normal. The colouring relies on it: a block comment state
// needs a non-empty closing marker, and a quote state an index within elementQuote and a real
// quote character.
LineState reachable(const SchemeRules& r, LineState state) {
    switch (state.kind) {
    case LineState::Normal:
        return state;
    case LineState::BlockComment:
        return r.blockLeft.empty() ? LineState::normal() : state;
    case LineState::Quote:
        return (state.quoteElement < r.elementQuote.size() && r.elementQuote[state.quoteElement])
                   ? state
                   : LineState::normal();
    }
    // Reached when kind holds a value that is none of the enumerators.
    return LineState::normal();
}

} // namespace

LineState colourLine(const HighlightScheme& scheme, QStringView line, LineState state,
                     bool underlineLinks, std::vector<StyleRun>& runs) {
    const SchemeRules& r = scheme.rules();
    const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()),
                                   std::size_t(line.size()));
    // Without resumeAt() the colourer starts at offset 0 and has no watch, so it neither notes
    // points nor stops early.
    return Colourer<char16_t>(r, view, reachable(r, state), runs).colour(underlineLinks);
}

LineState colourLine(const HighlightScheme& scheme, QByteArrayView line, LineState state,
                     bool underlineLinks, std::vector<StyleRun>& runs) {
    const SchemeRules& r = scheme.rules();
    const std::string_view view(line.data(), std::size_t(line.size()));
    return Colourer<char>(r, view, reachable(r, state), runs).colour(underlineLinks);
}

LineState colourLineFrom(const HighlightScheme& scheme, QByteArrayView line,
                         const ResumePoint& from, bool underlineLinks, std::vector<StyleRun>& runs,
                         ResumeWatch& watch) {
    const SchemeRules& r = scheme.rules();
    const std::string_view view(line.data(), std::size_t(line.size()));
    // Reset for each call, whereas watch.points is only appended to; the caller empties it
    // beforehand.
    watch.stoppedAt = -1;
    Colourer<char> colourer(r, view, reachable(r, from.state), runs);
    // Must come before colour(), which reads the start offset and the watch. The state went in
    // through the constructor, after reachable(); the point's other fields are taken here.
    colourer.resumeAt(from, watch);
    return colourer.colour(underlineLinks);
}

int lineBreakStyle(LineState end) {
    switch (end.kind) {
    case LineState::BlockComment:
        return HighlightStyle::Comment;
    case LineState::Quote:
        // An open quote gives its own element's style, so a change from one quote element to
        // another shows at the line break too.
        return HighlightStyle::element(end.quoteElement);
    case LineState::Normal:
        break;
    }
    return HighlightStyle::Plain;
}

bool isReachableState(const HighlightScheme& scheme, LineState state) {
    // A state is reachable exactly when the mapping leaves it unchanged.
    return reachable(scheme.rules(), state) == state;
}
