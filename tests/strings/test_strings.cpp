/*
 * Tests the string library through its exported functions: the shared object is opened at run
 * time, six functions are looked up by name, and texts go in and out as zero-terminated UTF-16
 * buffers. initTestCase() must succeed first, since it fills the function pointers, s_free
 * included, that the other tests and each Wide rely on. Tables give inputs and expected outputs
 * for space collapsing, list conversion and word filtering. Word filtering also needs a word list
 * on disk, so its tests write one into a shared temporary directory before calling and pass the
 * path as Windows-1251 bytes with a length.
 */
#include "strings/Strings.h"
#include "strings/cp1251_table.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <sys/stat.h>

// The library is loaded and bound by name, as a program that only has the header would do.
namespace {

// Global because WideDeleter is stateless and unique_ptr calls it without context. It is null
// until initTestCase() sets it; a Wide that holds null does not call it.
TwWideFreeFn s_free = nullptr;

// Buffers made by the library go back to the library's own free function, not to delete[] or
// free().
struct WideDeleter {
    void operator()(char16_t* text) const { s_free(text); }
};
using Wide = std::unique_ptr<char16_t, WideDeleter>;

// Looks each UTF-16 unit up in the byte-to-Unicode table, and the index found is the byte. Text
// with no Windows-1251 form ends the program, as it means the test data is wrong.
QByteArray toCp1251(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        int b = 0;
        while (b < 256 && cp1251::kToUnicode[b] != c.unicode())
            ++b;
        if (b == 256)
            qFatal("fixture text is not Windows-1251");
        bytes += char(b);
    }
    return bytes;
}

// Length byte plus text, with no terminator. The length is one byte, so 255 bytes is the limit for
// paths and replacements.
TwShortString shortString(const QByteArray& bytes) {
    Q_ASSERT(bytes.size() <= 255);
    TwShortString s;
    std::memset(&s, 0x5A, sizeof s); // junk past the length must be ignored
    s.length = static_cast<unsigned char>(bytes.size());
    std::memcpy(s.text, bytes.constData(), bytes.size());
    return s;
}

// Size of a word list record: one length byte, then 386 bytes that hold the word and its padding.
// For "ab" that is the byte 2, the two letters and 384 times 'z'.
constexpr int kRecordSize = 387;

// Records padded with letters rather than zeros, so that reading past a word's length shows.
bool writeWordList(const QString& fileName, const QStringList& words, const QByteArray& tail) {
    QByteArray data;
    for (const QString& word : words) {
        QByteArray record = toCp1251(word);
        record.prepend(char(record.size()));
        record.append(kRecordSize - record.size(), 'z');
        data += record;
    }
    data += tail;
    QFile file(fileName);
    // Truncating drops the list of the previous row. The file is flushed and closed on return,
    // before the library opens it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

class TestStrings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void wideHelpers_data();
    void wideHelpers();
    void nullArguments();
    void argumentsUntouched();

    void remSpace_data();
    void remSpace();

    void getHostList_data();
    void getHostList();

    void cenz_data();
    void cenz();
    void cenzUnreadableList_data();
    void cenzUnreadableList();
    void cenzCyrillicPath();
    void cenzEmptyText();

private:
    // Passes the length explicitly, so zero units inside the text are counted as text.
    Wide wide(const QString& text) const {
        return Wide(m_alloc(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<uint32_t>(text.size())));
    }
    // Uses the library's length rather than a search for the terminator, so a result with inner
    // zeros is compared whole.
    QString read(const char16_t* text) const {
        return QString(reinterpret_cast<const QChar*>(text), m_length(text));
    }
    QByteArray wordListPath() const { return toCp1251(m_dir.filePath("words.dat")); }

    void* m_library = nullptr;
    TwWideAllocFn m_alloc = nullptr;
    TwWideLengthFn m_length = nullptr;
    TwRemSpaceFn m_remSpace = nullptr;
    TwGetHostListFn m_getHostList = nullptr;
    TwCenzFn m_cenz = nullptr;
    QTemporaryDir m_dir;
};

void TestStrings::initTestCase() {
    // RTLD_NOW makes an unresolved function fail here instead of at the first call in some later
    // test.
    m_library = dlopen(TW_BUILD_DIR "/libStrings.so", RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(m_library, dlerror());
    const auto resolve = [this](const char* name) {
        void* symbol = dlsym(m_library, name);
        if (!symbol)
            qWarning("missing export %s", name);
        return symbol;
    };
    s_free = reinterpret_cast<TwWideFreeFn>(resolve("twWideFree"));
    m_alloc = reinterpret_cast<TwWideAllocFn>(resolve("twWideAlloc"));
    m_length = reinterpret_cast<TwWideLengthFn>(resolve("twWideLength"));
    m_remSpace = reinterpret_cast<TwRemSpaceFn>(resolve("RemSpace"));
    m_getHostList = reinterpret_cast<TwGetHostListFn>(resolve("GetHostList"));
    m_cenz = reinterpret_cast<TwCenzFn>(resolve("cenz"));
    QVERIFY(s_free && m_alloc && m_length && m_remSpace && m_getHostList && m_cenz);
    QVERIFY(m_dir.isValid());
}

// Unloading comes last: the function pointers dangle afterwards, and every Wide is local to a test
// function and freed by then.
void TestStrings::cleanupTestCase() {
    if (m_library)
        dlclose(m_library);
}

void TestStrings::wideHelpers_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("abc");
    QTest::newRow("empty") << QString();
    // The view needs the length 3, since a plain literal would be cut at the zero.
    QTest::newRow("inner zero unit") << QStringView(u"a\0b", 3).toString();
    QTest::newRow("surrogate pair") << QStringLiteral("x😀");
    QTest::newRow("longer than 16 bits") << QString(70000, QChar(u'я'));
}

void TestStrings::wideHelpers() {
    QFETCH(QString, text);
    const Wide w = wide(text);
    QVERIFY(w);
    // Lengths count UTF-16 units, so the "surrogate pair" row gives 3.
    QCOMPARE(m_length(w.get()), uint32_t(text.size()));
    QCOMPARE(read(w.get()), text);
    // A zero unit follows the text and is not part of its length; even the empty string is a real
    // buffer holding it.
    QVERIFY(w.get()[text.size()] == 0);
}

void TestStrings::nullArguments() {
    QCOMPARE(m_length(nullptr), 0u);
    s_free(nullptr);

    const Wide zeros(m_alloc(nullptr, 3));
    QCOMPARE(read(zeros.get()), QString(3, QChar(0)));

    // The empty string may come as null; results are still new strings.
    Wide out(m_remSpace(nullptr));
    QVERIFY(out);
    QCOMPARE(m_length(out.get()), 0u);
    out.reset(m_getHostList(nullptr));
    QVERIFY(out);
    QCOMPARE(m_length(out.get()), 0u);

    QVERIFY(writeWordList(m_dir.filePath("words.dat"), {"ab"}, {}));
    const TwShortString path = shortString(wordListPath());
    const Wide text = wide("xaby");
    // A null replacement works as an empty one, so "ab" is cut out of "xaby".
    out.reset(m_cenz(text.get(), nullptr, &path, false));
    QCOMPARE(read(out.get()), QStringLiteral("xy"));
    out.reset(m_cenz(text.get(), nullptr, nullptr, false));
    QCOMPARE(read(out.get()), QStringLiteral("xaby"));
}

void TestStrings::argumentsUntouched() {
    QVERIFY(writeWordList(m_dir.filePath("words.dat"), {"abc"}, {}));
    const QString original = QStringLiteral("  abc;  abc;");
    const Wide text = wide(original);
    const TwShortString replacement = shortString("!");
    const TwShortString path = shortString(wordListPath());
    const TwShortString replacementCopy = replacement;
    const TwShortString pathCopy = path;

    const Wide spaced(m_remSpace(text.get()));
    const Wide hosts(m_getHostList(text.get()));
    const Wide replaced(m_cenz(text.get(), &replacement, &path, false));
    const Wide masked(m_cenz(text.get(), &replacement, &path, true));

    QCOMPARE(read(spaced.get()), QStringLiteral(" abc; abc;"));
    QCOMPARE(read(hosts.get()), QStringLiteral("\"  abc\",\"  abc\""));
    QCOMPARE(read(replaced.get()), QStringLiteral("  !;  !;"));
    QCOMPARE(read(masked.get()), QStringLiteral("  a.c;  a.c;"));
    // A result may not share the argument's buffer, as the caller frees both.
    for (const Wide* result : {&spaced, &hosts, &replaced, &masked})
        QVERIFY(result->get() != text.get());
    QCOMPARE(read(text.get()), original);
    QCOMPARE(std::memcmp(&replacement, &replacementCopy, sizeof replacement), 0);
    QCOMPARE(std::memcmp(&path, &pathCopy, sizeof path), 0);
}

void TestStrings::remSpace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("runs inside") << "a  b   c"
                                 << "a b c";
    QTest::newRow("leading and trailing runs") << "  x  "
                                               << " x ";
    QTest::newRow("only spaces") << "   "
                                 << " ";
    QTest::newRow("one letter") << "a"
                                << "a";
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("long run") << "a" + QString(1000, ' ') + "b"
                              << "a b";
    // The tabs stay, and the two spaces after the last one become one, since only U+0020 forms
    // runs.
    QTest::newRow("tabs untouched") << "a\t\tb \t  c"
                                    << "a\t\tb \t c";
    // The spaces on either side of the first U+00A0 are separate runs of one, and both stay.
    QTest::newRow("no-break space breaks a run")
        << QStringLiteral("a \u00A0 b  \u00A0\u00A0") << QStringLiteral("a \u00A0 b \u00A0\u00A0");
    QTest::newRow("other unicode spaces untouched") << QStringLiteral("a\u2002\u2002\u3000\u3000b")
                                                    << QStringLiteral("a\u2002\u2002\u3000\u3000b");
    QTest::newRow("Cyrillic") << QStringLiteral("Привет,   мир  !")
                              << QStringLiteral("Привет, мир !");
    // Characters without a Windows-1251 byte are kept here, whereas GetHostList turns them into
    // '?'.
    QTest::newRow("outside the code page")
        << QStringLiteral("日本  😀   😀") << QStringLiteral("日本 😀 😀");
    QTest::newRow("inner zero unit")
        << QStringView(u"\0  \0", 4).toString() << QStringView(u"\0 \0", 3).toString();
}

void TestStrings::remSpace() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The input buffer is a temporary freed at the end of this statement, so the checks below also
    // rely on the result not pointing into it.
    const Wide out(m_remSpace(wide(text).get()));
    QVERIFY(out);
    QCOMPARE(read(out.get()), expected);
}

void TestStrings::getHostList_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");
    // A ';' ends an item rather than separating two, so the unfinished "c" is dropped.
    QTest::newRow("last item lacks ';'") << "a;b;c"
                                         << "a,b";
    QTest::newRow("every item ends with ';'") << "a;b;c;"
                                              << "a,b,c";
    QTest::newRow("no ';'") << "abc" << QString();
    QTest::newRow("empty") << QString() << QString();
    // A single empty item is written as two quotes, which tells it from a list without items.
    // Among others an empty item is just nothing between commas, so ";;" gives ",".
    QTest::newRow("one empty item") << ";"
                                    << "\"\"";
    QTest::newRow("two empty items") << ";;"
                                     << ",";
    QTest::newRow("empty items among others") << ";a;;b;"
                                              << ",a,,b";
    QTest::newRow("one item") << "x;"
                              << "x";
    QTest::newRow("space quotes") << "my host;x;"
                                  << "\"my host\",x";
    QTest::newRow("no trimming") << " a ;b;"
                                 << "\" a \",b";
    QTest::newRow("comma quotes") << "a,b;"
                                  << "\"a,b\"";
    QTest::newRow("inner quotes doubled") << "say \"hi\";"
                                          << "\"say \"\"hi\"\"\"";
    QTest::newRow("lone quote") << "\";"
                                << "\"\"\"\"";
    QTest::newRow("control character quotes") << "a\tb;c\x1F;"
                                              << "\"a\tb\",\"c\x1F\"";
    QTest::newRow("zero unit quotes")
        << QStringView(u"a\0b;", 4).toString() << QStringView(u"\"a\0b\"", 5).toString();
    // '!' comes right after the space in code order, so it marks the edge: characters up to the
    // space, commas and double quotes cause quoting.
    QTest::newRow("'!' does not quote") << "a!b;~;"
                                        << "a!b,~";
    QTest::newRow("Cyrillic kept")
        << QStringLiteral("Москва;Ёлки-2;") << QStringLiteral("Москва,Ёлки-2");
    QTest::newRow("code page punctuation kept")
        << QStringLiteral("a€b;№\u00A0;") << QStringLiteral("a€b,№\u00A0");
    QTest::newRow("outside the code page")
        << QStringLiteral("日本;ü x;") << QStringLiteral("??,\"? x\"");
    // The two units of the pair become one '?', not two.
    QTest::newRow("surrogate pair is one character")
        << QStringLiteral("a😀b;") << QStringLiteral("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + ";"
                                    << "?";
}

void TestStrings::getHostList() {
    QFETCH(QString, list);
    QFETCH(QString, expected);
    const Wide out(m_getHostList(wide(list).get()));
    QVERIFY(out);
    QCOMPARE(read(out.get()), expected);
}

void TestStrings::cenz_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QString>("expected");

    // Masking.
    QTest::newRow("mask keeps first and last letter")
        << QStringList{"abcd"} << QByteArray() << "xABCDy"
        << "" << true << "xA..Dy";
    QTest::newRow("mask every occurrence") << QStringList{"abcd"} << QByteArray() << "abcd abcd"
                                           << "" << true << "a..d a..d";
    // Masking turns only the letters between the first and last into dots, so words of one or two
    // letters have nothing to hide.
    QTest::newRow("mask two letters changes nothing")
        << QStringList{"ab"} << QByteArray() << "ab xABy"
        << "" << true << "ab xABy";
    QTest::newRow("mask one letter changes nothing") << QStringList{"a"} << QByteArray() << "banana"
                                                     << "" << true << "banana";
    // "aaaaa" becomes "a.aaa" at position 0; position 1 starts with the dot and fails; position 2
    // reads "aaa", whose first letter is the last one of the earlier match, and gives "a.a.a".
    QTest::newRow("mask goes on at the next position over masked text")
        << QStringList{"aaa"} << QByteArray() << "aaaaa"
        << "" << true << "a.a.a";
    QTest::newRow("mask Cyrillic ignoring case")
        << QStringList{"ПЛОХО"} << QByteArray() << "Очень плохо!"
        << "" << true << "Очень п...о!";
    QTest::newRow("mask Cyrillic capitals outside А-Я")
        << QStringList{"ЁЛКА", "ЇЖАК", "ҐАНОК", "ЂЋЉЊ"} << QByteArray() << "ёлка їжак ґанок ђћљњ"
        << "" << true << "ё..а ї..к ґ...к ђ..њ";
    QTest::newRow("unrepresentable character compares as '?'")
        << QStringList{"a?c"} << QByteArray() << "a日c a?c"
        << "" << true << "a.c a.c";
    QTest::newRow("surrogate pair is one character") << QStringList{"a??"} << QByteArray() << "a😀c"
                                                     << "" << true << "a😀c";

    // Replacing.
    QTest::newRow("replace ignoring case") << QStringList{"aBc"} << QByteArray() << "AbCabc"
                                           << "*" << false << "**";
    // The first match makes the text "1234567abc". The second "abc" now starts at 7, beyond the
    // original length of 6, and is left alone.
    QTest::newRow("replacement pushes a match past the original length")
        << QStringList{"abc"} << QByteArray() << "abcabc"
        << "1234567" << false << "1234567abc";
    // Removing "abc" at position 1 leaves "a" + "bc", a new match that starts before the cut, so
    // the scan has to step back.
    QTest::newRow("restart finds a word joined by a removal")
        << QStringList{"abc"} << QByteArray() << "aabcbc"
        << "" << false << "";
    QTest::newRow("one-letter word removed everywhere")
        << QStringList{"a"} << QByteArray() << "banana"
        << "" << false << "bnn";
    QTest::newRow("words in file order") << QStringList{"ab", "bc"} << QByteArray() << "abc"
                                         << "x" << false << "xc";
    QTest::newRow("empty record skipped, later words applied")
        << QStringList{"ab", "", "c"} << QByteArray() << "abc"
        << "-" << false << "--";
    // The tail is 4 + 382 = 386 bytes, one short of a record, so "xyz" must not be used as a word.
    QTest::newRow("trailing partial record ignored")
        << QStringList{"ab"} << (QByteArray("\x03xyz") + QByteArray(kRecordSize - 5, '\0'))
        << "ab xyz"
        << "#" << false << "# xyz";
    QTest::newRow("only a partial record") << QStringList{} << QByteArray("\x01x") << "xx"
                                           << "#" << false << "xx";
    QTest::newRow("Cyrillic replacement")
        << QStringList{"плохой"} << QByteArray() << "Какой ПЛОХОЙ день"
        << "хороший" << false << "Какой хороший день";
    QTest::newRow("no match") << QStringList{"zzz"} << QByteArray() << "abc"
                              << "*" << false << "abc";

    // The replacement holds the word: the scan goes on after each inserted replacement.
    QTest::newRow("replacement containing the word")
        << QStringList{"abc"} << QByteArray() << "abc abc"
        << "xABCx" << false << "xABCx xABCx";
    // The inserted "A" matches "a" again when case is ignored; scanning it anew would never end.
    QTest::newRow("replacement equal to the word but for case")
        << QStringList{"a"} << QByteArray() << "banana"
        << "A" << false << "bAnAnA";
    QTest::newRow("Cyrillic replacement containing the word")
        << QStringList{"Кот"} << QByteArray() << "котик"
        << "котёнок" << false << "котёнокик";
    // A replacement may complete a match with the text before it: the scan goes back.
    QTest::newRow("replacement completes a match to its left")
        << QStringList{"ab"} << QByteArray() << "aaaab"
        << "b" << false << "b";
    // "ab" at 2 gives "xabc!"; the "a" on the left and the new "b" then match at 1, giving
    // "xbcc!".
    QTest::newRow("cascade through a longer replacement")
        << QStringList{"ab"} << QByteArray() << "xaab!"
        << "bc" << false << "xbcc!";
    // Only windows that start within the text as it was before the word are looked at.
    QTest::newRow("growth past the original end is not scanned")
        << QStringList{"ab"} << QByteArray() << "ab"
        << "ba" << false << "ba";
    // Fuzz-found slow inputs (a short word, a long replacement, many matches: the text grows by
    // 254 characters a match). Only matches that start before the 1500th character count.
    QTest::newRow("fuzz: one letter replaced by 255")
        << QStringList{"я"} << QByteArray() << QString(1500, u'я') << QString(255, u'ю') << false
        << QString(6 * 255, u'ю') + QString(1494, u'я');
    // Matches start at 0, 200 and so on up to 1400, eight in all, as the next start, 1600, is past
    // 1500. That leaves 742 a's, so the b's begin at 2342, also past the 1500 original characters,
    // and are expected unchanged.
    QTest::newRow("fuzz: two words, long replacement")
        << QStringList{"a", "b"} << QByteArray() << QString(750, u'a') + QString(750, u'b')
        << QString(200, u'c') << false
        << QString(8 * 200, u'c') + QString(742, u'a') + QString(750, u'b');
}

void TestStrings::cenz() {
    QFETCH(QStringList, words);
    QFETCH(QByteArray, tail);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(bool, mask);
    QFETCH(QString, expected);

    QVERIFY(writeWordList(m_dir.filePath("words.dat"), words, tail));
    const TwShortString path = shortString(wordListPath());
    const TwShortString replacementBytes = shortString(toCp1251(replacement));
    const Wide out(m_cenz(wide(text).get(), &replacementBytes, &path, mask));
    QVERIFY(out);
    QCOMPARE(read(out.get()), expected);
}

void TestStrings::cenzUnreadableList_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("mask");
    const QByteArray file = toCp1251(m_dir.filePath("words.dat"));
    QTest::newRow("missing file") << toCp1251(m_dir.filePath("missing.dat")) << false;
    QTest::newRow("missing file, mask") << toCp1251(m_dir.filePath("missing.dat")) << true;
    // On Linux a directory can be opened for reading and only the read fails, so success in
    // opening is not enough.
    QTest::newRow("directory") << toCp1251(m_dir.path()) << false;
    // A FIFO would block the read for ever.
    const QString fifo = m_dir.filePath("fifo.dat");
    QFile::remove(fifo);
    ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
    QTest::newRow("fifo") << toCp1251(fifo) << false;
    QTest::newRow("empty path") << QByteArray() << true;
    // Cutting the path at the zero byte would open the word list.
    QTest::newRow("zero byte in the path") << file + QByteArray("\0x", 2) << false;
}

void TestStrings::cenzUnreadableList() {
    QFETCH(QByteArray, path);
    QFETCH(bool, mask);
    // This list is valid and holds a word from the text, so a path that wrongly reaches it would
    // change the result.
    QVERIFY(writeWordList(m_dir.filePath("words.dat"), {"abc"}, {}));
    const TwShortString pathBytes = shortString(path);
    const TwShortString replacement = shortString("*");
    const Wide out(m_cenz(wide("abc abc").get(), &replacement, &pathBytes, mask));
    QVERIFY(out);
    QCOMPARE(read(out.get()), QStringLiteral("abc abc"));
}

void TestStrings::cenzCyrillicPath() {
    // The Windows-1251 path names a file whose name is stored in UTF-8.
    const QString fileName = m_dir.filePath(QStringLiteral("слова №1.dat"));
    QVERIFY(writeWordList(fileName, {"слово"}, {}));
    QVERIFY(QFile::exists(fileName));
    const TwShortString path = shortString(toCp1251(fileName));
    const TwShortString replacement = shortString("*");
    // Masking keeps the outer letters of the text, not those of the list, so each match keeps its
    // own case; the replacement has no effect.
    const Wide out(m_cenz(wide(QStringLiteral("Слово за СЛОВО")).get(), &replacement, &path, true));
    QCOMPARE(read(out.get()), QStringLiteral("С...о за С...О"));
}

void TestStrings::cenzEmptyText() {
    QVERIFY(writeWordList(m_dir.filePath("words.dat"), {"a"}, {}));
    const TwShortString path = shortString(wordListPath());
    const TwShortString replacement = shortString("never");
    // Null and an empty buffer must act alike in both modes, and each gives an empty string, not
    // null.
    for (bool mask : {false, true}) {
        Wide out(m_cenz(nullptr, &replacement, &path, mask));
        QVERIFY(out);
        QCOMPARE(m_length(out.get()), 0u);
        out.reset(m_cenz(wide(QString()).get(), &replacement, &path, mask));
        QVERIFY(out);
        QCOMPARE(m_length(out.get()), 0u);
    }
}

QTEST_GUILESS_MAIN(TestStrings)
#include "test_strings.moc"
