// Spelling: the words it reads, Hunspell's verdicts with the user's own words, and the underline
// and context-menu entries in an editor.
#include "checks/check_marks.h"
#include "checks/spell_checker.h"
#include "checks/spell_controller.h"
#include "checks/spell_words.h"
#include "editor/code_editor.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests that expect real verdicts read the system's Hunspell dictionaries and fail where the
// Russian or English one is not installed.
const QString kDictionaries = QStringLiteral("/usr/share/hunspell");

// Writes each word with its language, so "Привет, world!" becomes "Привет/ru world/en" and a
// single comparison covers the cuts, the order and the language.
QString wordsOf(const QString& text) {
    QStringList out;
    for (const spell_words::Word& w : spell_words::words(text))
        out << text.mid(w.begin, w.end - w.begin) + (w.language == spell_words::Language::Russian
                                                         ? QStringLiteral("/ru")
                                                         : QStringLiteral("/en"));
    return out.join(QLatin1Char(' '));
}

using S = QsciScintillaBase;

// The underlined words of an editor, in order.
QStringList underlined(CodeEditor& editor) {
    // Walks the document from one change of the indicator to the next. SCI_INDICATOREND gives the
    // end of the stretch around p whether it is marked or not, so marked words and the gaps
    // between them come up in turn and only the marked ones are kept.
    QStringList out;
    const long length = editor.SendScintilla(S::SCI_GETLENGTH);
    long p = 0;
    while (p < length) {
        const long end =
            editor.SendScintilla(S::SCI_INDICATOREND, check_marks::kSpellingIndicator, p);
        if (editor.SendScintilla(S::SCI_INDICATORVALUEAT, check_marks::kSpellingIndicator, p))
            out << editor.text(static_cast<int>(p), static_cast<int>(end));
        // Without a step forward the loop would never finish, so an end that is not past p stops
        // it.
        if (end <= p)
            break;
        p = end;
    }
    return out;
}

} // namespace

class SpellingTest : public QObject {
    Q_OBJECT

private slots:
    // Words that cannot be judged must vanish whole: "2кг" may not leave "кг" behind, and
    // "Moсква", which mixes Latin and Cyrillic letters, yields nothing, hence the empty
    // expectation.
    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both languages") << "Привет, world!"
                                        << "Привет/ru world/en";
        QTest::newRow("apostrophe") << "don't stop"
                                    << "don't/en stop/en";
        // The Cyrillic path after the host belongs to the address too, so "путь" is not reported.
        QTest::newRow("addresses are skipped")
            << "см. http://example.com/путь и www.site.ru или me@mail.ru"
            << "см/ru или/ru";
        QTest::newRow("entities are skipped") << "Tom&amp;Jerry &nbsp;слово"
                                              << "Tom/en Jerry/en слово/ru";
        QTest::newRow("words with digits") << "h1 2кг mp3 текст"
                                           << "текст/ru";
        QTest::newRow("mixed scripts") << "Moсква"
                                       << "";
        QTest::newRow("one letter") << "я и ты"
                                    << "ты/ru";
        QTest::newRow("hyphenated") << "кто-нибудь"
                                    << "кто/ru нибудь/ru";
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(wordsOf(text), expected);
    }

    // Variants cover both directions: a word written with ё also yields its spelling with е, and
    // one written with е yields the candidate with ё.
    void yoVariants() {
        const auto v = spell_words::yoVariants(QStringLiteral("ещё"));
        QCOMPARE(v.size(), std::size_t(2));
        QCOMPARE(v[1], QStringLiteral("еще"));
        const auto w = spell_words::yoVariants(QStringLiteral("елка"));
        QVERIFY(std::find(w.begin(), w.end(), QStringLiteral("ёлка")) != w.end());
    }

    // Both "ещё" and "еще" count as correct, as do "ёлка" and "елка", so text typed without ё is
    // not marked.
    void verdicts_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::newRow("Russian") << "привет" << true;
        QTest::newRow("Russian misspelt") << "превет" << false;
        QTest::newRow("English") << "hello" << true;
        QTest::newRow("English misspelt") << "helo" << false;
        QTest::newRow("with yo") << "ещё" << true;
        QTest::newRow("yo written as ye") << "еще" << true;
        QTest::newRow("yo word with ye") << "елка" << true;
        QTest::newRow("yo word") << "ёлка" << true;
        QTest::newRow("capitalised") << "Москва" << true;
    }
    void verdicts() {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        // An empty folder for each row means that no user word can sway the verdict.
        QTemporaryDir dir;
        SpellChecker checker(kDictionaries, dir.filePath(QStringLiteral("UserDict.dic")));
        // Checked first because a word passes as correct when its dictionary is missing, which
        // would make the misspelt rows fail for a misleading reason.
        QVERIFY(checker.missingPackages().isEmpty());
        QCOMPARE(checker.isCorrect(word), correct);
    }

    void suggestions() {
        QTemporaryDir dir;
        SpellChecker checker(kDictionaries, dir.filePath(QStringLiteral("UserDict.dic")));
        const QStringList ru = checker.suggestions(QStringLiteral("превет"));
        QVERIFY2(ru.contains(QStringLiteral("привет")), qPrintable(ru.join(u',')));
        // At most seven suggestions are offered; the context menu test relies on the same limit.
        QVERIFY(ru.size() <= 7);
        QVERIFY(checker.suggestions(QStringLiteral("helo")).contains(QStringLiteral("hello")));
    }

    void addedWordIsKeptAfterARestart() {
        QTemporaryDir dir;
        // The Setting folder does not exist yet, so adding the first word has to create it as well
        // as the file.
        const QString path = dir.filePath(QStringLiteral("Setting/UserDict.dic"));
        {
            // The inner block destroys the first checker before the second is built, so the words
            // can reach the second one only through the file.
            SpellChecker checker(kDictionaries, path);
            QVERIFY(!checker.isCorrect(QStringLiteral("Тэгврайтер")));
            QVERIFY(checker.addToUserDictionary(QStringLiteral("Тэгврайтер")));
            QVERIFY(checker.addToUserDictionary(QStringLiteral("wrdx")));
            QVERIFY(checker.isCorrect(QStringLiteral("Тэгврайтер")));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds one UTF-8 word per line, in the order added and for both languages
        // together, with a break after the last one.
        QCOMPARE(file.readAll(), QStringLiteral("Тэгврайтер\nwrdx\n").toUtf8());
        SpellChecker again(kDictionaries, path);
        QVERIFY(again.isCorrect(QStringLiteral("Тэгврайтер")));
        QVERIFY(again.isCorrect(QStringLiteral("wrdx")));
    }

    void unwritableUserDictionaryKeepsTheWordForTheRun() {
        QTemporaryDir dir;
        // A folder where the file should be: it cannot be opened for writing.
        const QString path = dir.filePath(QStringLiteral("UserDict.dic"));
        QVERIFY(QDir().mkpath(path));
        SpellChecker checker(kDictionaries, path);
        QString error;
        // The call reports failure and fills the error, yet the word is accepted all the same:
        // saving and accepting are separate results.
        QVERIFY(!checker.addToUserDictionary(QStringLiteral("Тэгврайтер"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(checker.isCorrect(QStringLiteral("Тэгврайтер")));
    }

    void missingDictionariesNameTheirPackages() {
        QTemporaryDir empty;
        SpellChecker checker(empty.path(), empty.filePath(QStringLiteral("u.dic")));
        QCOMPARE(checker.missingPackages(),
                 (QStringList{QStringLiteral("hunspell-ru"), QStringLiteral("hunspell-en-us")}));
        // Without a dictionary there is nothing to judge by, so even a misspelt word counts as
        // correct. Otherwise a missing package would get the whole text underlined.
        QVERIFY(checker.isCorrect(QStringLiteral("превет")));
    }

    void editorUnderlinesUnknownWordsOfTheText() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        CodeEditor editor;
        editor.setCharacters(editor_text::Characters::Any);
        // The misspellings sit both where they count (title, paragraph, alt) and where they must
        // be passed over: a class value, a comment, a script, PHP code and a web address.
        editor.loadText(QStringLiteral(
            "<html><head><title>Превет</title><style>p { colr: red }</style></head>\n"
            "<body class=\"превет\"><p>Это превет и helo, а это привет.</p>\n"
            "<!-- ошибко -->\n<img alt=\"кортинка\" src=\"kartinka.png\">\n"
            "<script>var ошибко = 1;</script><?php $ошибко = 2; ?>\n"
            "<p>Ссылка: http://ошибко.рф &laquo;ёлка&raquo; елка ещё еще</p>"));
        SpellController spelling(editor, prompter, kDictionaries,
                                 dir.filePath(QStringLiteral("UserDict.dic")));
        // The controller need not be ready when its constructor returns. QTRY_VERIFY keeps the
        // event loop running while it waits, and only then can a check find anything.
        QTRY_VERIFY(spelling.isReady());
        // Checks the whole text at once, so the test does not depend on when a check would
        // otherwise run.
        spelling.checkAllNow();
        QCOMPARE(underlined(editor), (QStringList{"Превет", "превет", "helo", "кортинка"}));
        QVERIFY(prompter.messages.isEmpty());
        // Kept to prove that marking words leaves the document's bytes alone.
        const QByteArray bytes = editor.documentUtf8();

        // An edit is checked again; the text itself never changes.
        editor.setSelectionStart(0);
        editor.setSelectionLength(0);
        // Lines count from 0, so 5 is the last paragraph. Its start lies outside any tag, and the
        // typed word therefore counts as text and comes last in the list.
        editor.SendScintilla(S::SCI_GOTOPOS, editor.SendScintilla(S::SCI_POSITIONFROMLINE, 5));
        QTest::keyClicks(&editor, QStringLiteral("sdfgh "));
        spelling.checkAllNow();
        QCOMPARE(underlined(editor),
                 (QStringList{"Превет", "превет", "helo", "кортинка", "sdfgh"}));
        // A single undo takes back all the typed keys and must give the very same bytes; an
        // underline recorded as an edit would break this.
        editor.undo();
        QCOMPARE(editor.documentUtf8(), bytes);

        spelling.setEnabled(false);
        // Switching off clears the marks at once, with no further check.
        QVERIFY(underlined(editor).isEmpty());
        spelling.setEnabled(true);
        spelling.checkAllNow();
        QCOMPARE(underlined(editor).size(), 4);
    }

    void contextMenuOffersSuggestionsSkipAndAdd() {
        QTemporaryDir dir;
        const QString userDictionary = dir.filePath(QStringLiteral("Setting/UserDict.dic"));
        ScriptedPrompter prompter;
        CodeEditor editor;
        // The editor gets a size and is shown because the menu is opened at pixel coordinates,
        // which need a laid-out view.
        editor.resize(600, 300);
        editor.show();
        editor.loadText(QStringLiteral("<p>Это превет, helo и превет.</p>"));
        SpellController spelling(editor, prompter, kDictionaries, userDictionary);
        QMenu menu;
        // Stands for the menu's own entries, which must survive while the spelling entries come
        // and go.
        menu.addAction(QStringLiteral("Вырезать"));
        spelling.attachContextMenu(&menu);
        QTRY_VERIFY(spelling.isReady());
        spelling.checkAllNow();

        // Opens the menu on the first occurrence of a word. Scintilla positions are UTF-8 bytes,
        // so the offset is taken in bytes: "helo" starts at 24 and the click goes to 26. Two bytes
        // are also exactly one Cyrillic letter, which keeps the position off the middle of a
        // character: "Это" starts at 3 and the click goes to 5.
        auto openMenuAt = [&](const QString& word) {
            const long position =
                editor.text().indexOf(word.toUtf8()) >= 0
                    ? static_cast<long>(editor.text().toUtf8().indexOf(word.toUtf8())) + 2
                    : 0;
            // The coordinates give the top of the line, and three pixels more put the point inside
            // it.
            const QPoint point(
                static_cast<int>(editor.SendScintilla(S::SCI_POINTXFROMPOSITION, 0, position)),
                static_cast<int>(editor.SendScintilla(S::SCI_POINTYFROMPOSITION, 0, position)) + 3);
            QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                    editor.viewport()->mapToGlobal(point));
            // The order matters: the event tells where the click was, and aboutToShow then asks
            // for the entries of that word. The signal is emitted by hand, since really showing
            // the menu would wait for a user.
            QCoreApplication::sendEvent(editor.viewport(), &event);
            emit menu.aboutToShow();
        };
        // Picks entries by object name, because the texts of the suggestions depend on the
        // dictionary.
        auto entries = [&](const QString& name) {
            QStringList out;
            for (QAction* a : menu.actions())
                if (a->objectName() == name)
                    out << a->text();
            return out;
        };
        openMenuAt(QStringLiteral("helo"));
        const QStringList offered = entries(QStringLiteral("SpellSuggestion"));
        QVERIFY2(offered.contains(QStringLiteral("hello")), qPrintable(offered.join(u',')));
        QVERIFY(offered.size() <= 7);
        QCOMPARE(entries(QStringLiteral("SpellIgnore")), QStringList{"Пропустить"});
        QCOMPARE(entries(QStringLiteral("SpellAdd")), QStringList{"Добавить в словарь"});
        // The spelling entries go above the menu's own, so the entry that was there first is now
        // last.
        QCOMPARE(menu.actions().last()->text(), QStringLiteral("Вырезать"));

        // A suggestion replaces the word, as one undo step.
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String("SpellSuggestion") &&
                a->text() == QLatin1String("hello"))
                a->trigger();
        QCOMPARE(editor.line(0), QStringLiteral("<p>Это превет, hello и превет.</p>"));
        editor.undo();
        QCOMPARE(editor.line(0), QStringLiteral("<p>Это превет, helo и превет.</p>"));
        // The replacement and its undo both changed the text, so the marks are brought up to date
        // before the next click.
        spelling.checkAllNow();

        // The entries go with the next showing; on a correct word there are none.
        openMenuAt(QStringLiteral("Это"));
        QVERIFY(entries(QStringLiteral("SpellSuggestion")).isEmpty());
        // Counting all actions, not only the named ones, shows that nothing is left of the earlier
        // entries, separators included.
        QCOMPARE(menu.actions().size(), 1);

        // Skipped: no longer underlined anywhere, for this run only.
        openMenuAt(QStringLiteral("helo"));
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String("SpellIgnore"))
                a->trigger();
        spelling.checkAllNow();
        // Skipping takes away the marks of that word alone; both other misspellings keep theirs.
        QCOMPARE(underlined(editor).join(u','), QStringLiteral("превет,превет"));
        // Skipping writes nothing: the user dictionary has not even been created.
        QVERIFY(!QFile::exists(userDictionary));

        // Added: kept in the user dictionary.
        openMenuAt(QStringLiteral("превет"));
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String("SpellAdd"))
                a->trigger();
        spelling.checkAllNow();
        // Adding the word through one occurrence clears the other one too.
        QVERIFY(underlined(editor).isEmpty());
        QFile file(userDictionary);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the added word is in the file, so the skipped "helo" has not slipped in with it.
        QCOMPARE(file.readAll(), QStringLiteral("превет\n").toUtf8());
    }

    void unwritableUserDictionaryIsReportedByName() {
        QTemporaryDir dir;
        const QString userDictionary = dir.filePath(QStringLiteral("UserDict.dic"));
        // A folder of that name makes the write fail, as in the checker's own test.
        QVERIFY(QDir().mkpath(userDictionary));
        ScriptedPrompter prompter;
        CodeEditor editor;
        editor.resize(600, 300);
        editor.show();
        editor.loadText(QStringLiteral("превет"));
        SpellController spelling(editor, prompter, kDictionaries, userDictionary);
        QMenu menu;
        spelling.attachContextMenu(&menu);
        QTRY_VERIFY(spelling.isReady());
        spelling.checkAllNow();
        // Position 2 is the boundary after the first letter, as a Cyrillic letter takes two bytes.
        const QPoint point(static_cast<int>(editor.SendScintilla(S::SCI_POINTXFROMPOSITION, 0, 2)),
                           static_cast<int>(editor.SendScintilla(S::SCI_POINTYFROMPOSITION, 0, 2)) +
                               3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                editor.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(editor.viewport(), &event);
        emit menu.aboutToShow();
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String("SpellAdd"))
                a->trigger();
        QCOMPARE(prompter.messages.size(), 1);
        // The message has to give the full path, so the user can tell which file could not be
        // written.
        QVERIFY(prompter.messages[0].text.contains(userDictionary));
        spelling.checkAllNow();
        // The failed save does not bring the underline back: the word stays accepted until the
        // program ends.
        QVERIFY(underlined(editor).isEmpty());
    }

    void missingDictionariesAreReported() {
        QTemporaryDir empty;
        ScriptedPrompter prompter;
        CodeEditor editor;
        editor.loadText(QStringLiteral("превет"));
        SpellController spelling(editor, prompter, empty.path(), empty.filePath("u.dic"));
        // The controller becomes ready even with no dictionary at all; otherwise this wait would
        // time out.
        QTRY_VERIFY(spelling.isReady());
        // Both missing packages share one message, so the user is not stopped twice.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("hunspell-ru")));
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("hunspell-en-us")));
        spelling.checkAllNow();
        QVERIFY(underlined(editor).isEmpty());
    }
};

// The editor is a widget and needs a full QApplication, unlike the scanner and typograph tests.
QTEST_MAIN(SpellingTest)
#include "test_spelling.moc"
