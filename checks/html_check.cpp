/*
 * Turns a page's bytes into a list of messages. check() blanks the PHP, then takes Tidy through
 * parsing, repair and diagnostics; Tidy calls collect() for its messages along the way, and
 * collect() finds its Collector through the document's application data. The Collector lives on
 * check()'s stack, so checks running at the same time share no state here. The cancel flag is read
 * in the callback and between the stages, since a stage that has begun runs to its end.
 */
#include "checks/html_check.h"

#include "checks/tidy_messages.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <climits>

namespace {

// i must be a valid index; what follows it is bounds-checked, so a lone "<" at the end of the page
// is no start. OR-ing with 0x20 lowers ASCII letters ('X' 0x58 becomes 'x' 0x78), so "<?XML" is
// left alone too.
bool isPhpStart(const QByteArray& s, qsizetype i) {
    if (s.at(i) != '<' || i + 1 >= s.size() || s.at(i + 1) != '?')
        return false;
    // "<?xml" is an XML declaration, which the checker understands.
    return !(i + 4 < s.size() && (s.at(i + 2) | 0x20) == 'x' && (s.at(i + 3) | 0x20) == 'm' &&
             (s.at(i + 4) | 0x20) == 'l');
}

struct Collector {
    std::vector<html_check::Message> messages;
    const std::atomic_bool* cancel = nullptr;
};

QStringList argumentsOf(TidyMessage message) {
    QStringList arguments;
    // The iterator becomes null after the last argument, which ends the loop; a message without
    // arguments gives an empty list.
    TidyIterator it = tidyGetMessageArguments(message);
    while (it) {
        TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
        switch (tidyGetArgType(message, &argument)) {
        case tidyFormatType_STRING: {
            const char* s = tidyGetArgValueString(message, &argument);
            arguments << QString::fromUtf8(s ? s : "");
            break;
        }
        case tidyFormatType_INT:
            arguments << QString::number(tidyGetArgValueInt(message, &argument));
            break;
        case tidyFormatType_UINT:
            arguments << QString::number(tidyGetArgValueUInt(message, &argument));
            break;
        case tidyFormatType_DOUBLE:
            arguments << QString::number(tidyGetArgValueDouble(message, &argument));
            break;
        default:
            // An argument of another type still takes a place in the list, so the ones after it
            // keep their positions.
            arguments << QString();
            break;
        }
    }
    return arguments;
}

Bool TIDY_CALL collect(TidyMessage message) {
    auto* collector = static_cast<Collector*>(tidyGetAppData(tidyGetMessageDoc(message)));
    // After a cancel Tidy goes on reporting until its stage ends, and those messages are dropped.
    // Relaxed order is enough because the flag guards no other data.
    if (collector->cancel && collector->cancel->load(std::memory_order_relaxed))
        return no;
    html_check::Severity severity;
    switch (tidyGetMessageLevel(message)) {
    case TidyWarning:
    case TidyAccess:
        severity = html_check::Severity::Warning;
        break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        severity = html_check::Severity::Error;
        break;
    default:
        return no; // information and dialogue: not about the page
    }
    const int line = tidyGetMessageLine(message);
    if (line <= 0)
        return no; // about the document as a whole (summaries, configuration)
    html_check::Message m;
    m.line = line;
    // Columns are kept at 1 or more, as the caret column is later worked out by subtracting one.
    m.column = std::max(1, tidyGetMessageColumn(message));
    m.severity = severity;
    const char* key = tidyGetMessageKey(message);
    m.key = QString::fromLatin1(key ? key : "");
    const QString russian = tidy_messages::russianFormat(key);
    // An empty format means there is no translation for this key, and Tidy's own wording is used.
    if (!russian.isEmpty()) {
        m.text = tidy_messages::fill(russian, argumentsOf(message));
    } else {
        const char* text = tidyGetMessageDefault(message);
        m.text = QString::fromUtf8(text ? text : "").trimmed();
    }
    collector->messages.push_back(std::move(m));
    return no; // nothing goes to the checker's own output
}

} // namespace

QByteArray html_check::blankPhp(const QByteArray& utf8) {
    QByteArray out;
    qsizetype i = 0;
    const qsizetype n = utf8.size();
    for (; i < n; ++i) {
        if (isPhpStart(utf8, i))
            break;
    }
    if (i == n)
        return utf8; // no PHP: no copy
    out.reserve(n);
    // Everything before the first PHP block is copied in one go; the loop below carries on from i.
    out.append(utf8.constData(), i);
    bool inPhp = false;
    for (; i < n; ++i) {
        const char c = utf8.at(i);
        if (!inPhp) {
            if (isPhpStart(utf8, i)) {
                inPhp = true;
                // Both characters of the opening mark become spaces, and the extra step skips the
                // "?". In "a<?= $x ?>b" the block is 9 characters and becomes 9 spaces, so "b"
                // stays in column 11.
                out.append("  ");
                ++i;
                continue;
            }
            out.append(c);
            continue;
        }
        // A block with no closing mark is blanked to the end of the page.
        if (c == '?' && i + 1 < n && utf8.at(i + 1) == '>') {
            out.append("  ");
            ++i;
            inPhp = false;
        } else if (c == '\r' || c == '\n') {
            // Line breaks pass through unchanged, so a block of several lines moves nothing below
            // it.
            out.append(c);
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            out.append(' '); // one space a character: the columns after it stay
        }
    }
    return out;
}

std::vector<html_check::Message> html_check::check(const QByteArray& utf8,
                                                   const std::atomic_bool* cancel) {
    Collector collector;
    collector.cancel = cancel;
    const QByteArray page = blankPhp(utf8);
    // Leaving before the Tidy document exists means there is nothing to release.
    if (cancel && cancel->load())
        return {};

    TidyDoc doc = tidyCreate();
    // Must come before parsing: collect() uses this pointer without testing it.
    tidySetAppData(doc, &collector);
    tidySetMessageCallback(doc, collect);
    // Tidy's default limit would cut the reports off after a few errors.
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyWarnPropAttrs, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetValue(doc, TidyInCharEncoding, "utf8");
    // A tab counts as one column, so columns agree with character offsets in the line. After two
    // tabs the column is 3, where tab stops of 8 would make it 17.
    tidyOptSetInt(doc, TidyTabSize, 1);
    // Nothing is written anywhere: the messages are the whole result.
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);

    TidyBuffer input;
    tidyBufInit(&input);
    // The buffer borrows the bytes of page without copying them, so page must outlive the parse.
    // An empty page leaves the buffer empty.
    if (!page.isEmpty())
        tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(page.constData())),
                      static_cast<uint>(page.size()));
    tidyParseBuffer(doc, &input);
    // The attribute and version findings come from the repair pass over the checker's own copy
    // of the tree, followed by its diagnostics.
    if (!(cancel && cancel->load()))
        tidyCleanAndRepair(doc);
    if (!(cancel && cancel->load()))
        tidyRunDiagnostics(doc);
    // Detached, not freed: the memory belongs to page. This cleanup also runs after a cancel.
    tidyBufDetach(&input);
    tidyBufFree(&errors);
    tidyRelease(doc);
    // A member of a local is not moved on return by itself, hence the explicit move.
    return std::move(collector.messages);
}
