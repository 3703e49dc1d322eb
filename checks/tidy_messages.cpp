/*
 * Turns an HTML checker message into Russian in two steps. russianFormat() finds the format for a
 * message key by bisection in a table fixed at compile time, and fill() puts the checker's
 * arguments into a format. An empty format tells the caller that the key has no Russian text. The
 * steps depend on each other through the order of the specifiers, since arguments are matched by
 * position and not by name or type.
 */
#include "checks/tidy_messages.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// One row of the table. Rows stand in byte order of their keys, where an underscore comes after
// the capital letters and a shorter key before a longer one that begins with it: MISSING_ATTRIBUTE
// goes before MISSING_ATTR_VALUE, and UNEXPECTED_ENDTAG before UNEXPECTED_ENDTAG_ERR. A row put in
// the wrong place stops the build at the assertion below.
struct Translation {
    const char* key;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools; the translation itself
    // happens at lookup. A translated format cannot swap two specifiers, because fill() hands out
    // arguments from left to right and does not know numbered ones such as %1$s.
    const char* format;
};

// Sorted by key. The arguments keep the order of the checker's English formats.
constexpr Translation kTranslations[] = {
    {"ANCHOR_NOT_UNIQUE", QT_TRANSLATE_NOOP("TidyMessages", "%s: якорь «%s» уже определён")},
    {"APOS_UNDEFINED",
     QT_TRANSLATE_NOOP("TidyMessages", "ссылка &apos; определена только в XML и XHTML")},
    {"ATTRIBUTE_VALUE_REPLACED",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: у атрибута «%s» заменено неверное значение «%s»")},
    {"BACKSLASH_IN_URI",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: в адресе обратная косая черта. Опечатка?")},
    {"BAD_ATTRIBUTE_VALUE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: у атрибута «%s» недопустимое значение «%s»")},
    {"BAD_ATTRIBUTE_VALUE_REPLACED",
     QT_TRANSLATE_NOOP("TidyMessages",
                       "%s: у атрибута «%s» недопустимое значение «%s», оно заменено")},
    {"BAD_CDATA_CONTENT", QT_TRANSLATE_NOOP("TidyMessages", "здесь недопустимы «</» и буква")},
    {"BAD_SUMMARY_HTML5",
     QT_TRANSLATE_NOOP("TidyMessages", "атрибут summary у элемента %s устарел в HTML5")},
    {"CANT_BE_NESTED", QT_TRANSLATE_NOOP("TidyMessages", "%s не может быть вложенным")},
    {"COERCE_TO_ENDTAG",
     QT_TRANSLATE_NOOP("TidyMessages", "<%s>, вероятно, должен быть закрывающим </%s>")},
    {"CONTENT_AFTER_BODY", QT_TRANSLATE_NOOP("TidyMessages", "содержимое после конца body")},
    {"CUSTOM_TAG_DETECTED",
     QT_TRANSLATE_NOOP("TidyMessages", "найден пользовательский тег %s; считается как %s")},
    {"DISCARDING_UNEXPECTED", QT_TRANSLATE_NOOP("TidyMessages", "отброшен неожиданный %s")},
    {"DOCTYPE_AFTER_TAGS",
     QT_TRANSLATE_NOOP("TidyMessages", "<!DOCTYPE> не может стоять после элементов")},
    {"ELEMENT_NOT_EMPTY", QT_TRANSLATE_NOOP("TidyMessages", "элемент %s не пуст или не закрыт")},
    {"ELEMENT_VERS_MISMATCH_ERROR",
     QT_TRANSLATE_NOOP("TidyMessages", "элемент %s недоступен в %s")},
    {"ELEMENT_VERS_MISMATCH_WARN", QT_TRANSLATE_NOOP("TidyMessages", "элемент %s недоступен в %s")},
    {"ENCODING_MISMATCH",
     QT_TRANSLATE_NOOP("TidyMessages",
                       "указанная кодировка (%s) не совпадает с действительной (%s)")},
    {"ESCAPED_ILLEGAL_URI",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: неправильный адрес экранирован")},
    {"FOUND_STYLE_IN_BODY", QT_TRANSLATE_NOOP("TidyMessages", "тег <style> внутри <body>")},
    {"ID_NAME_MISMATCH",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: значения атрибутов id и name не совпадают")},
    {"ILLEGAL_NESTING", QT_TRANSLATE_NOOP("TidyMessages", "%s не следует вкладывать")},
    {"ILLEGAL_URI_CODEPOINT",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: в адресе недопустимые символы")},
    {"ILLEGAL_URI_REFERENCE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: адрес экранирован неправильно")},
    {"INSERTING_AUTO_ATTRIBUTE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: нужен атрибут «%s» со значением «%s»")},
    {"INSERTING_TAG", QT_TRANSLATE_NOOP("TidyMessages", "подразумевается <%s>")},
    {"INVALID_ATTRIBUTE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: недопустимое имя атрибута «%s» (значение «%s»)")},
    {"INVALID_NCR",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: недопустимая числовая ссылка на символ %s")},
    {"INVALID_SGML_CHARS", QT_TRANSLATE_NOOP("TidyMessages", "%s: недопустимый код символа %s")},
    {"INVALID_UTF8",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: недопустимые байты UTF-8 (код символа %s)")},
    {"JOINING_ATTRIBUTE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: значения повторённого атрибута «%s» объединены")},
    {"MALFORMED_COMMENT",
     QT_TRANSLATE_NOOP("TidyMessages", "дефисы подряд в комментарии заменены на «=»")},
    {"MALFORMED_COMMENT_DROPPING",
     QT_TRANSLATE_NOOP("TidyMessages", "возможный комментарий отброшен: не хватает дефиса")},
    {"MALFORMED_COMMENT_EOS",
     QT_TRANSLATE_NOOP("TidyMessages", "документ кончился, а комментарий не закрыт")},
    {"MALFORMED_COMMENT_WARN",
     QT_TRANSLATE_NOOP("TidyMessages", "два дефиса подряд внутри комментария")},
    {"MALFORMED_DOCTYPE", QT_TRANSLATE_NOOP("TidyMessages", "неправильный <!DOCTYPE> отброшен")},
    {"MISMATCHED_ATTRIBUTE_ERROR",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: атрибут «%s» недопустим для %s")},
    {"MISMATCHED_ATTRIBUTE_WARN",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: атрибут «%s» недопустим для %s")},
    {"MISSING_ATTRIBUTE", QT_TRANSLATE_NOOP("TidyMessages", "%s: нет атрибута «%s»")},
    {"MISSING_ATTR_VALUE", QT_TRANSLATE_NOOP("TidyMessages", "%s: у атрибута «%s» нет значения")},
    {"MISSING_DOCTYPE", QT_TRANSLATE_NOOP("TidyMessages", "нет объявления <!DOCTYPE>")},
    {"MISSING_ENDTAG_BEFORE", QT_TRANSLATE_NOOP("TidyMessages", "нет </%s> перед %s")},
    {"MISSING_ENDTAG_FOR", QT_TRANSLATE_NOOP("TidyMessages", "нет </%s>")},
    {"MISSING_ENDTAG_OPTIONAL",
     QT_TRANSLATE_NOOP("TidyMessages", "нет необязательного закрывающего тега </%s>")},
    {"MISSING_QUOTEMARK",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: у значения атрибута нет закрывающей кавычки")},
    {"MISSING_QUOTEMARK_OPEN",
     QT_TRANSLATE_NOOP("TidyMessages", "значение атрибута «%s» без кавычек")},
    {"MISSING_SEMICOLON",
     QT_TRANSLATE_NOOP("TidyMessages", "ссылка на символ «%s» не кончается на «;»")},
    {"MISSING_SEMICOLON_NCR",
     QT_TRANSLATE_NOOP("TidyMessages", "числовая ссылка на символ «%s» не кончается на «;»")},
    {"MISSING_STARTTAG", QT_TRANSLATE_NOOP("TidyMessages", "нет <%s>")},
    {"MISSING_TITLE_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "нет элемента title")},
    {"NESTED_EMPHASIS", QT_TRANSLATE_NOOP("TidyMessages", "вложенное выделение %s")},
    {"NESTED_QUOTATION",
     QT_TRANSLATE_NOOP("TidyMessages", "вложенные элементы q, возможно, опечатка")},
    {"NEWLINE_IN_URI", QT_TRANSLATE_NOOP("TidyMessages", "%s: в адресе перевод строки")},
    {"NOFRAMES_CONTENT", QT_TRANSLATE_NOOP("TidyMessages", "%s не внутри элемента noframes")},
    {"NON_MATCHING_ENDTAG", QT_TRANSLATE_NOOP("TidyMessages", "неожиданный %s вместо </%s>")},
    {"OBSOLETE_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "устаревший элемент %s, нужен %s")},
    {"PREVIOUS_LOCATION", QT_TRANSLATE_NOOP("TidyMessages", "<%s> уже был раньше")},
    {"PROPRIETARY_ATTRIBUTE", QT_TRANSLATE_NOOP("TidyMessages", "%s: нестандартный атрибут «%s»")},
    {"PROPRIETARY_ATTR_VALUE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: нестандартное значение атрибута «%s»")},
    {"PROPRIETARY_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "%s не входит в стандарт W3C")},
    {"REMOVED_HTML5", QT_TRANSLATE_NOOP("TidyMessages", "элемент %s удалён из HTML5")},
    {"REPEATED_ATTRIBUTE",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: отброшено значение «%s» повторённого атрибута «%s»")},
    {"REPLACING_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "%s заменяется на %s")},
    {"REPLACING_UNEX_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "неожиданный %s вместо %s")},
    {"SUSPECTED_MISSING_QUOTE",
     QT_TRANSLATE_NOOP("TidyMessages", "похоже, у значения атрибута не хватает кавычки")},
    {"TAG_NOT_ALLOWED_IN", QT_TRANSLATE_NOOP("TidyMessages", "%s недопустим внутри <%s>")},
    {"TOO_MANY_ELEMENTS", QT_TRANSLATE_NOOP("TidyMessages", "слишком много элементов %s")},
    {"TOO_MANY_ELEMENTS_IN",
     QT_TRANSLATE_NOOP("TidyMessages", "слишком много элементов %s в <%s>")},
    {"TRIM_EMPTY_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "пустой элемент %s")},
    {"UNESCAPED_AMPERSAND", QT_TRANSLATE_NOOP("TidyMessages", "знак & нужно записывать как &amp;")},
    {"UNEXPECTED_ENDTAG", QT_TRANSLATE_NOOP("TidyMessages", "лишний </%s>")},
    {"UNEXPECTED_ENDTAG_ERR", QT_TRANSLATE_NOOP("TidyMessages", "лишний </%s>")},
    {"UNEXPECTED_ENDTAG_IN", QT_TRANSLATE_NOOP("TidyMessages", "лишний </%s> внутри <%s>")},
    {"UNEXPECTED_END_OF_FILE", QT_TRANSLATE_NOOP("TidyMessages", "неожиданный конец файла %s")},
    {"UNEXPECTED_END_OF_FILE_ATTR",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: файл кончился посреди атрибутов")},
    {"UNEXPECTED_EQUALSIGN",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: лишний «=», ожидалось имя атрибута")},
    {"UNEXPECTED_GT", QT_TRANSLATE_NOOP("TidyMessages", "%s: нет «>» в конце тега")},
    {"UNEXPECTED_QUOTEMARK", QT_TRANSLATE_NOOP("TidyMessages", "%s: лишняя кавычка")},
    {"UNKNOWN_ELEMENT", QT_TRANSLATE_NOOP("TidyMessages", "%s: неизвестный элемент")},
    {"UNKNOWN_ELEMENT_LOOKS_CUSTOM",
     QT_TRANSLATE_NOOP("TidyMessages", "%s: неизвестный элемент (пользовательский тег?)")},
    {"UNKNOWN_ENTITY",
     QT_TRANSLATE_NOOP("TidyMessages", "одиночный знак & или неизвестная ссылка «%s»")},
    {"USING_BR_INPLACE_OF", QT_TRANSLATE_NOOP("TidyMessages", "<br> вместо %s")},
    {"WHITE_IN_URI", QT_TRANSLATE_NOOP("TidyMessages", "%s: пробелы в адресе")},
    {"XML_DECLARATION_DETECTED", QT_TRANSLATE_NOOP("TidyMessages", "найдено объявление XML")},
};

// Comparing neighbours is enough to prove the whole table sorted. Equal keys fail too, so a key
// entered twice is caught like one out of order. The string_view wrappers make this a comparison
// of text; bare pointers would compare addresses.
constexpr bool sortedKeys() {
    for (std::size_t i = 1; i < std::size(kTranslations); ++i) {
        if (std::string_view(kTranslations[i - 1].key) >= std::string_view(kTranslations[i].key))
            return false;
    }
    return true;
}
static_assert(sortedKeys(), "the translations are looked up by bisection");

} // namespace

// A null key and an unknown one both give an empty string, so callers have a single case to
// handle. The match is exact and case-sensitive.
QString tidy_messages::russianFormat(const char* key) {
    if (!key)
        return {};
    const std::string_view wanted(key);
    // Finds the first row whose key is not less than the wanted one. Without an exact match that
    // is merely the place where the key would stand: MISSING_ENDTAG, which has no row, lands on
    // MISSING_ENDTAG_BEFORE.
    const auto* it = std::lower_bound(
        std::begin(kTranslations), std::end(kTranslations), wanted,
        [](const Translation& t, std::string_view k) { return std::string_view(t.key) < k; });
    // The end test has to come first: a key greater than the last one, say ZZZ, leaves the
    // iterator past the table, where it must not be read. The comparison then rejects a mere
    // neighbour.
    if (it == std::end(kTranslations) || wanted != it->key)
        return {};
    // The context must be the same as in the table's QT_TRANSLATE_NOOP marks, or an installed
    // translation is not found. When there is none, Qt returns the source text, here the Russian
    // format itself.
    return QCoreApplication::translate("TidyMessages", it->format);
}

// Rows and keys are the same number, because the assertion on the table rules out duplicates.
int tidy_messages::translatedCount() {
    return static_cast<int>(std::size(kTranslations));
}

// Builds a new string in one pass over the format. An inserted argument is not scanned again, so a
// percent sign inside an attribute value stays plain text, and arguments beyond the last specifier
// are ignored. The format "%s: нет атрибута «%s»" with img and alt gives "img: нет атрибута
// «alt»".
QString tidy_messages::fill(const QString& format, const QStringList& arguments) {
    QString out;
    out.reserve(format.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        // Tested before the specifier scan, since %% stands for one percent sign and takes no
        // argument; the extra step passes its second half.
        if (format.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Flags, width and length, then the conversion letter.
        qsizetype j = i + 1;
        // Width and precision are passed over, not applied: %04X with the argument A yields A and
        // not 000A, so any padding must already be in the argument.
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == u'-' ||
                                     format.at(j) == u'l' || format.at(j) == u'.'))
            ++j;
        // Three cases keep the source text: the format ends inside the specifier, the letter is
        // not a known conversion, or the arguments have run out. With the single argument a, "%s
        // %d" gives "a %d". In the first case there is no letter at j to copy, hence the shorter
        // length.
        if (j >= format.size() || !QStringLiteral("sducxXif").contains(format.at(j)) ||
            next >= arguments.size()) {
            out += format.mid(i, j - i + (j < format.size() ? 1 : 0));
            i = j;
            continue;
        }
        out += arguments.at(next++);
        // Leaves i on the conversion letter; the loop's own increment moves past it.
        i = j;
    }
    return out;
}
