// The command vocabulary: the actions' texts and states, shortcut dispatch, the menu and tool
// bar trees, and the icons.

#include "app/command_icons.h"
#include "app/commands.h"
#include "tests/support/command_numbers.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds one window whose menus, tool bars and context menus all come from one command registry,
// then compares them with tables of command numbers, texts, flags and keys. Each command gets a
// handler that appends its number to m_ran, so a key press, a click or a run() is judged by what
// lands in that list. Menus and bars are flattened to short tokens, which lets a whole tree be
// compared as one list. The window is shared by the tests and only m_ran is cleared between them,
// so a test that changes an action or a handler has to put it back.
int commandId(const QAction* action) {
    const QString name = action->objectName();
    // Cuts off the six letters of "Action": "Action22" gives 22. Separators, submenus and embedded
    // widgets give 0, which stands for "not a command".
    return name.startsWith(QLatin1String("Action")) ? name.mid(6).toInt() : 0;
}

// A menu or tool bar as tokens: "N" for ActionN, "-" for a separator, "Name=Title" for a
// submenu, "Name" for an embedded widget.
QStringList tokens(const QWidget* container) {
    QStringList out;
    for (QAction* a : container->actions()) {
        // The first match wins, so the order matters: a tool bar has a widget for ordinary
        // commands too, and asking for the number first keeps them from being listed as widgets.
        // Whatever fits no case becomes "?", which no expected list contains, so the comparison
        // fails.
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (QMenu* sub = a->menu())
            out << sub->objectName() + QLatin1Char('=') + sub->title();
        else if (int id = commandId(a))
            out << QString::number(id);
        else if (auto* toolBar = qobject_cast<const QToolBar*>(container);
                 toolBar && toolBar->widgetForAction(a))
            out << toolBar->widgetForAction(a)->objectName();
        else
            out << QStringLiteral("?");
    }
    return out;
}

// "a, b, c" as a list; menu titles contain blanks but no commas.
QStringList split(const char* text) {
    // Cuts at a comma followed by a blank: "CreateMenu=Создать..., 4" gives two tokens. The text
    // is read as UTF-8 because the titles are Cyrillic.
    return QString::fromUtf8(text).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

// Both ends are included: range(76, 89) gives 14 tokens.
QStringList range(int first, int last) {
    QStringList out;
    for (int id = first; id <= last; ++id)
        out << QString::number(id);
    return out;
}

// One pixel that is not fully transparent is enough. An icon without a picture gives an empty
// image, both loops are skipped and the answer is false.
bool hasVisiblePixels(const QIcon& icon) {
    const QImage image = icon.pixmap(18, 18).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each data row as well as before each test function, so every row
    // starts with an empty list.
    void init() { m_ran.clear(); }
    // The actions are children of the window and are deleted with it.
    void cleanupTestCase() { delete m_window; }

    void commandState_data();
    void commandState();
    void everyNumberOfTheTableExists();
    void shortcuts_data();
    void shortcuts();
    void noKeyIsBoundTwice();
    void mainMenuTitles();
    void menuTree_data();
    void menuTree();
    void journalMenuStartsHidden();
    void everyListedCommandIsInSomeMenuOrBar();
    void formattingListsEachStyleOnce();
    void disabledCommandDoesNothing();
    void selfCheckingCommandFlipsBeforeItsEffect();
    void toolBarLayout_data();
    void toolBarLayout();
    void toolBarButtons_data();
    void toolBarButtons();
    void formButtonDropsDownTheFormElements();
    void iconsArePictures();

private:
    QMainWindow* m_window = nullptr;
    CommandRegistry* m_commands = nullptr;
    QList<QMenu*> m_contextMenus;
    // Numbers of the commands whose handlers ran, in order; a command that runs twice appears
    // twice.
    QList<int> m_ran;
};

// Runs once, before the first test. Menus and bars are filled from the same registry, so a command
// is one QAction wherever it is shown, and changing its state in one place shows in the others.
void TestCommands::initTestCase() {
    m_window = new QMainWindow;
    m_window->setCentralWidget(new QWidget);
    m_commands = new CommandRegistry(m_window);
    buildMainMenu(m_window->menuBar(), *m_commands);
    auto* main = new QToolBar(m_window);
    fillMainToolBar(main, *m_commands);
    m_window->addToolBar(main);
    auto* format = new QToolBar(m_window);
    fillFormatToolBar(format, *m_commands);
    m_window->addToolBar(format);
    m_contextMenus = {
        buildEditorMenu(m_window, *m_commands), buildNotebookMenu(m_window, *m_commands),
        buildScriptTreeMenu(m_window, *m_commands), buildFormElementMenu(m_window, *m_commands)};
    // The id is copied into each handler, so one shared list can tell which command ran. Handlers
    // are set for the whole table, which also makes an unexpected command visible.
    for (const CommandSpec& entry : commandTable())
        m_commands->setHandler(entry.id, [this, id = entry.id] { m_ran << commandNumber(id); });

    m_window->show();
    // Window shortcuts fire only in the active window, so the key tests depend on this activation.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// One row per sampled command. Texts are compared letter for letter, so a change to a caption in
// the command table needs the same change here.
void TestCommands::commandState_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("toolTip"); // empty: Qt's fallback to the text
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("flags");

    using S = CommandSpec;
    // Takes plain numbers and UTF-8 literals and turns them into the typed columns. The flags are
    // CommandSpec bits, with 0 for a plain, enabled, visible command.
    const auto row = [](int id, const char* text, const char* caption, const char* hint,
                        const char* toolTip, QKeySequence keys, int flags) {
        QTest::addRow("Action%d", id)
            << commandNumbered(id) << QString::fromUtf8(text) << QString::fromUtf8(caption)
            << QString::fromUtf8(hint) << QString::fromUtf8(toolTip) << keys << flags;
    };
    // The text keeps the "&" that marks the mnemonic, while the caption is the same text without
    // it.
    row(1, "...&HTML документ", "...HTML документ", "", "", {}, 0);
    row(4, "Открыть", "Открыть", "Открыть файл", "Открыть файл", Qt::CTRL | Qt::Key_O, 0);
    row(6, "Сохранить как...", "Сохранить как...", "Сохранить файл как...", "Сохранить файл как...",
        Qt::CTRL | Qt::ALT | Qt::Key_S, 0);
    row(8, "Выход", "Выход", "Выйти с программы", "Выйти с программы", Qt::CTRL | Qt::Key_Q, 0);
    // The hint and the tool-tip are separate values: here the hint describes the step back and the
    // tool-tip only repeats the name.
    row(10, "Отменить", "Отменить", "Перейти на шаг назад", "Отменить", Qt::CTRL | Qt::Key_Z, 0);
    row(11, "Павторить", "Павторить", "Перейти на шаг вперёд", "Павторить", Qt::CTRL | Qt::Key_Y,
        0);
    row(12, "Прасмотреть в Браузере", "Прасмотреть в Браузере", "Прасмотреть данный код в Браузере",
        "Прасмотреть данный код в Браузере", Qt::Key_F5, 0);
    row(15, "Заменить...", "Заменить...", "Найти ... и заменить на ...",
        "Найти ... и заменить на ...", Qt::CTRL | Qt::Key_R, 0);
    // The key is named in the tool-tip only; the action itself carries no shortcut, as the empty
    // sequence shows.
    row(18, "Перенос на следующую страку", "Перенос на следующую страку",
        "Перенос на следующую страку", "Перенос на следующую страку (Ctrl+Enter)", {}, 0);
    row(19, "&HTML пробел", "HTML пробел", "Поставить HTML пробел",
        "Поставить HTML пробел  (Ctrl+Space)", {}, 0);
    row(22, "Выровнять по центру", "Выровнять по центру", "Выровнять по центру",
        "Выровнять по центру", Qt::CTRL | Qt::ALT | Qt::Key_C, 0);
    row(25, "Жирный", "Жирный", "Сделать выделенный текст \"жирным\"",
        "Сделать выделенный текст \"жирным\"", Qt::CTRL | Qt::Key_B, 0);
    // Shown beside the item, bound to Action22 only.
    row(32, "Выбор H&TML цвета\tCtrl+Alt+C", "Выбор HTML цвета", "Выбор HTML цвета",
        "Выбор HTML цвета", {}, 0);
    row(37, "Удалить скрипт", "Удалить скрипт", "Удалить скрипт", "Удалить скрипт", {},
        S::Disabled);
    row(39, "На одну строку ниже", "На одну строку ниже", "На одну строку ниже",
        "На одну строку ниже", {}, S::Disabled);
    row(41, "Копировать", "Копировать", "Копировать", "Копировать", Qt::CTRL | Qt::Key_Insert, 0);
    row(42, "Вставить", "Вставить", "Вставить", "Вставить", Qt::SHIFT | Qt::Key_Insert, 0);
    row(46, "&English", "English", "Переключить раскладку клавиатуры на \"English\"",
        "Переключить раскладку клавиатуры на \"English\"", {}, 0);
    // Of the document-type commands sampled here this one starts checked; 51 and 55 are checkable
    // but start unchecked.
    row(50, "... текстовый документ", "... текстовый документ", "... текстовый документ",
        "... текстовый документ", {}, S::Checkable | S::Checked);
    row(51, "... &HTML документ", "... HTML документ", "... HTML документ", "... HTML документ", {},
        S::Checkable);
    row(55, "... &SQL документ", "... SQL документ", "... SQL документ", "... SQL документ", {},
        S::Checkable);
    row(57, "Панель форматирования", "Панель форматирования", "Панель тегов", "Панель тегов", {},
        S::Checkable | S::Checked);
    row(59, "Статусная строка", "Статусная строка", "Статусная строка", "Статусная строка", {},
        S::Checkable | S::Checked);
    row(60, "Праметры...", "Праметры...", "Настройки опций", "Настройки опций", {}, 0);
    row(63, "Стравка", "Стравка", "Стравка", "Стравка", Qt::Key_F1, 0);
    row(70, "Спецсимвол", "Спецсимвол", "Спецсимвол", "Спецсимвол", Qt::Key_F8, 0);
    row(84, "Кнопка очистки форма", "Кнопка очистки форма", "Кнопка очистки форма",
        "Кнопка очистки форма", {}, 0);
    row(90, "Полезные советы", "Полезные советы", "Полезнае советы", "Полезнае советы", {}, 0);
    row(92, "В начале и конце строк", "В начале и конце строк", "В начале строк", "В начале строк",
        {}, 0);
    row(93, "Перейти к строке", "Перейти к строке", "", "", Qt::CTRL | Qt::Key_G, 0);
    row(100, "&1. ", "1. ", "", "", {}, S::Hidden);
    row(108, "&9. ", "9. ", "", "", {}, S::Hidden);
    // The mnemonic of the tenth entry is 0, because 1 already belongs to the first: "1&0. " shows
    // as "10. ".
    row(109, "1&0. ", "10. ", "", "", {}, S::Hidden);
    row(110, "Очистить журнал", "Очистить журнал", "", "", {}, S::Hidden);
    row(111, "Журнал", "Журнал", "", "", {}, 0);
    row(115, "Подсветка (обновление)", "Подсветка (обновление)", "", "", {}, 0);
    row(116, "...&PHP документ", "...PHP документ", "", "", {}, 0);
    row(119, "...стиля &CSS", "...стиля CSS", "", "", {}, 0);
    // The empty tool-tip means that it is not compared; the hint is still checked.
    row(221, "Живой просмотр", "Живой просмотр",
        "Показывать страницу рядом с кодом во время набора", "", Qt::Key_F12, S::Checkable);
}

void TestCommands::commandState() {
    QFETCH(CommandId, id);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, toolTip);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, flags);

    // The typed id must lead to an action whose object name carries the same number, since other
    // tests look actions up by that name.
    QAction* a = m_commands->action(id);
    QVERIFY(a);
    QCOMPARE(a->objectName(), QStringLiteral("Action%1").arg(commandNumber(id)));
    QCOMPARE(a->text(), text);
    QCOMPARE(a->property("caption").toString(), caption);
    QCOMPARE(a->property("hint").toString(), hint);
    // An action without a tool-tip of its own returns its text instead, so an empty column cannot
    // be compared directly.
    if (!toolTip.isEmpty())
        QCOMPARE(a->toolTip(), toolTip);
    QCOMPARE(a->shortcut(), shortcut);
    // The masked bit is turned into a bool, so that any non-zero flag value equals true.
    QCOMPARE(a->isCheckable(), bool(flags & CommandSpec::Checkable));
    QCOMPARE(a->isChecked(), bool(flags & CommandSpec::Checked));
    // Qt also disables an invisible action, so that its shortcut does nothing.
    QCOMPARE(a->isEnabled(), !(flags & (CommandSpec::Disabled | CommandSpec::Hidden)));
    QCOMPARE(a->isVisible(), !(flags & CommandSpec::Hidden));
}

// Walks the numbering block by block and checks that the registry, the window and the command
// table agree on which numbers exist.
void TestCommands::everyNumberOfTheTableExists() {
    // Gaps in the numbering: these must have neither an action nor a table entry.
    QSet<int> unused{3, 14, 44, 47, 117, 118};
    QList<int> ids;
    for (int id = 1; id <= 119; ++id)
        ids.append(id);
    // The live preview's block.
    for (int id = 221; id <= 229; ++id) {
        ids.append(id);
        // Of this block only 221 is in use; 222 to 229 must stay empty.
        if (id != 221)
            unused.insert(id);
    }
    int count = 0;
    ids << 251 << 252; // the line-end commands
    for (int id : ids) {
        QAction* a = m_window->findChild<QAction*>(QStringLiteral("Action%1").arg(id));
        // Compares the lookup by id with the lookup by object name. For an unused number both must
        // be null, so this line holds for gaps too.
        QCOMPARE(m_commands->action(commandNumbered(id)), a);
        QCOMPARE(commandSpec(commandNumbered(id)) != nullptr, !unused.contains(id));
        if (unused.contains(id)) {
            QVERIFY2(!a, qPrintable(QString::number(id)));
            continue;
        }
        QVERIFY2(a, qPrintable(QString::number(id)));
        QCOMPARE(a->parent(), m_window);
        QVERIFY(m_window->actions().contains(a));
        // With this context a shortcut works wherever the focus is inside the window.
        QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
        ++count;
    }
    // The typing help's commands.
    for (int id = 201; id <= 210; ++id) {
        QVERIFY2(m_commands->action(commandNumbered(id)), qPrintable(QString::number(id)));
        ++count;
    }
    // The page checks' commands.
    for (int id = 231; id <= 234; ++id) {
        QVERIFY2(m_commands->action(commandNumbered(id)), qPrintable(QString::number(id)));
        ++count;
    }
    // 119 numbers less 6 gaps give 113; 221 and the two line-end commands make 116, the ten typing
    // commands 126 and the four page checks 130. Adding a command means extending its block above
    // and this total.
    QCOMPARE(count, 130);
    // The registry and the table must be exactly this long, so an entry whose number is in none of
    // the blocks above is caught as well.
    QCOMPARE(m_commands->actions().size(), count);
    QCOMPARE(int(commandTable().size()), count);
    // Numbers just outside the first block must find nothing.
    QVERIFY(!m_commands->action(commandNumbered(0)));
    QVERIFY(!m_commands->action(commandNumbered(120)));
}

void TestCommands::shortcuts_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QList<int>>("ran");
    // Action32 shows the same keys in its menu text, so this row proves that the text alone binds
    // nothing.
    QTest::newRow("Ctrl+Alt+C centres, never colours")
        << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C) << QList<int>{22};
    QTest::newRow("Ctrl+Alt+S saves as")
        << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S) << QList<int>{6};
    // A negative row: the key must leave the list empty.
    QTest::newRow("Ctrl+Shift+S runs nothing")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << QList<int>{};
    QTest::newRow("Ctrl+S saves") << QKeySequence(Qt::CTRL | Qt::Key_S) << QList<int>{5};
    QTest::newRow("Ctrl+Ins copies") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << QList<int>{41};
    QTest::newRow("F8 special symbol") << QKeySequence(Qt::Key_F8) << QList<int>{70};
}

void TestCommands::shortcuts() {
    QFETCH(QKeySequence, keys);
    QFETCH(QList<int>, ran);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Sends only the first chord of the sequence, so the rows must use single-chord shortcuts.
    QTest::keyClick(m_window, keys[0].key(), keys[0].keyboardModifiers());
    // Comparing the whole list also catches a second command that answers the same key.
    QCOMPARE(m_ran, ran);
}

// Two enabled actions of one window that share a shortcut make it ambiguous, and Qt then triggers
// neither. The table of owners maps each key to the first action that has it, so a repeated key is
// reported with both names.
void TestCommands::noKeyIsBoundTwice() {
    QHash<QKeySequence, QString> owners;
    for (QAction* a : m_commands->actions()) {
        for (const QKeySequence& keys : a->shortcuts()) {
            QVERIFY2(!owners.contains(keys), qPrintable(keys.toString() + " " + owners.value(keys) +
                                                        " " + a->objectName()));
            owners.insert(keys, a->objectName());
        }
    }
    QCOMPARE(owners.value(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)),
             QStringLiteral("Action22"));
    // The counterpart of the "runs nothing" row: the key is not merely without effect, it has no
    // owner.
    QVERIFY(!owners.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
}

void TestCommands::mainMenuTitles() {
    QStringList titles;
    // Reads the raw texts, so a mnemonic mark added to a title would fail the comparison.
    for (QAction* a : m_window->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, split("Файл, Правка, Поиск, Вставка, Текст, Настройки, Мастер..., Справка"));
}

// Lists each menu by object name with its items in order. A submenu appears in its parent as
// "Name=Title" and has a row of its own for its contents.
void TestCommands::menuTree_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    const auto row = [](const char* menu, const QStringList& items) {
        QTest::newRow(menu) << QString::fromLatin1(menu) << items;
    };
    // JournalMenu is listed although it starts hidden, because the tokens take no account of
    // visibility.
    row("FileMenu",
        split("CreateMenu=Создать..., 4, 74, JournalMenu=Из журнала, -, 5, 6, -, 221, -, 7, -, 8"));
    row("CreateMenu", split("9, -, 1, 116, 2"));
    row("JournalMenu", range(100, 109) << "-"
                                       << "110");
    row("EditMenu", split("10, 11, -, 40, 41, 42, -, 43"));
    row("SearchMenu", split("13, 15, -, 93, -, 207, 208, 209"));
    row("InsertMenu", split("16, 69, 70, FromFileMenu=Из файла..., -, TagMenu=Тег"));
    row("FromFileMenu", split("113, 114, -, 112"));
    row("TagMenu", split("18, 19, 17, 72, -, 16, 20, 32, 33, 34, 35, 73, -, "
                         "FormElementsMenu=Элементы формы, FormattingMenu=Форматирование текста"));
    row("FormElementsMenu", range(76, 89));
    row("FormattingMenu", split("71, -, 25, 26, 27, -, 21, 22, 23, 24, -, 28, 29, -, 30, 31"));
    row("TextMenu",
        split("LayoutMenu=Раскладка клавиатуры, SchemeMenu=Подсветка синтаксиса..., -, "
              "CaseMenu=Регистр текста, SpacesMenu=Удаление пробелов, -, 94, -, 231, 232, "
              "-, 233, 234"));
    row("LayoutMenu", split("45, 46"));
    row("SchemeMenu", split("50, -, 51, 52, 53, 54, 55"));
    row("CaseMenu", split("48, 49"));
    row("SpacesMenu", split("92, -, 91"));
    row("SettingsMenu", split("56, 57, -, 58, 59, -, 60, -, TypingMenu=Помощь при наборе"));
    row("TypingMenu", split("201, 202, 203, 204"));
    row("WizardMenu", split("62, 119, -, 61"));
    row("HelpMenu", split("63, 90, -, 64, 65, -, 68, 67, -, 66"));
    // Context menus.
    row("EditorMenu",
        split("10, 11, -, 40, 41, 42, -, 43, -, InsertTagMenu=Вставить тег, -, 205, 206"));
    // Not a copy of TagMenu: the font command 71 stands among the items, and there are no
    // submenus.
    row("InsertTagMenu", split("18, 19, 17, 72, -, 71, 16, 20, 32, 33, 34, 35, 73"));
    row("NotebookMenu", split("97, -, 75, 95, 96, -, 98"));
    row("ScriptTreeMenu", split("36, 37, -, 38, 39, -, 99"));
    // The same commands as in FormElementsMenu, in a popup with its own name.
    row("FormElementPopupMenu", range(76, 89));
}

void TestCommands::menuTree() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    // The window holds the main menu, the drop-down and the context menus built for the test;
    // each name is found exactly once among the context menus and the main menu.
    QList<QMenu*> found = m_window->findChildren<QMenu*>(menu);
    QVERIFY2(!found.isEmpty(), qPrintable(menu));
    for (QMenu* m : found)
        QCOMPARE(tokens(m), items);
}

void TestCommands::journalMenuStartsHidden() {
    auto* journal = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("JournalMenu"));
    QVERIFY(journal);
    // A submenu is shown or hidden through its menu action, which is separate from the visibility
    // of its items; both are checked.
    QVERIFY(!journal->menuAction()->isVisible());
    for (int id = 100; id <= 110; ++id)
        QVERIFY(!m_commands->action(commandNumbered(id))->isVisible());
}

// Compares the commands reachable from menus and bars with the Unlisted flag of the table.
void TestCommands::everyListedCommandIsInSomeMenuOrBar() {
    QSet<int> listed;
    for (QMenu* m : m_window->findChildren<QMenu*>()) {
        for (QAction* a : m->actions())
            listed.insert(commandId(a));
    }
    // Action12 (browser preview) is on the main tool bar only.
    for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
        for (QAction* a : bar->actions())
            listed.insert(commandId(a));
    }
    // Separators and submenus were all recorded as 0.
    listed.remove(0);
    // The line-end commands join the "Кодировка" submenu, which its feature's wiring builds.
    listed.insert(251);
    listed.insert(252);
    for (const CommandSpec& entry : commandTable()) {
        // The equality works both ways: a command without the flag must be listed somewhere, and
        // one with the flag must be listed nowhere.
        QVERIFY2(listed.contains(commandNumber(entry.id)) == !(entry.flags & CommandSpec::Unlisted),
                 qPrintable(QString::number(commandNumber(entry.id))));
    }
    QVERIFY(!listed.contains(111));
    QVERIFY(!listed.contains(115));
}

void TestCommands::formattingListsEachStyleOnce() {
    auto* formatting = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("FormattingMenu"));
    QVERIFY(formatting);
    QCOMPARE(formatting->title(), QStringLiteral("Форматирование текста"));
    // The count is taken on the action itself, so a repeated style is found wherever it stands in
    // the menu.
    for (CommandId id : {CommandId::Bold, CommandId::Italic, CommandId::Underline})
        QCOMPARE(formatting->actions().count(m_commands->action(id)), 1);
}

void TestCommands::disabledCommandDoesNothing() {
    QAction* remove = m_commands->action(CommandId::DeleteScript);
    QVERIFY(!remove->isEnabled());
    // Tries both ways in, the registry's run() and the action's own trigger(); neither may reach
    // the handler.
    m_commands->run(CommandId::DeleteScript);
    remove->trigger();
    QCOMPARE(m_ran, QList<int>{});

    auto* tree = m_window->findChild<QMenu*>(QStringLiteral("ScriptTreeMenu"));
    QVERIFY(tree);
    QVERIFY(tree->actions().contains(remove));
    QVERIFY(!tree->actions().at(tree->actions().indexOf(remove))->isEnabled());

    // Shows that the empty list above was due to the disabled state: once enabled, the same call
    // records 37.
    remove->setEnabled(true);
    m_commands->run(CommandId::DeleteScript);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the shared action enabled.
    remove->setEnabled(false);
    QCOMPARE(m_ran, QList<int>{37});
}

void TestCommands::selfCheckingCommandFlipsBeforeItsEffect() {
    QAction* toolBar = m_commands->action(CommandId::ShowToolBar);
    QList<bool> seen;
    // This handler refers to local variables, so it must be replaced before the function returns.
    m_commands->setHandler(CommandId::ShowToolBar, [&] { seen << toolBar->isChecked(); });
    m_commands->run(CommandId::ShowToolBar);
    m_commands->run(CommandId::ShowToolBar);
    // Puts the recording handler back before the first check that could leave the function early.
    m_commands->setHandler(CommandId::ShowToolBar, [this] { m_ran << 56; });
    // The command starts checked: the first run is seen as false and the second as true, so the
    // state has already changed when the handler is called. Two runs also leave the action as it
    // was.
    QCOMPARE(seen, (QList<bool>{false, true}));
    QVERIFY(toolBar->isChecked());
    QCOMPARE(m_ran, QList<int>{}); // the replaced handler did not run as well
}

void TestCommands::toolBarLayout_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("ToolBar1") << "ToolBar1" << split("9, 4, 5, -, 10, 11, -, 13, 15, -, 12, 221");
    // This bar holds a single embedded widget; the commands sit in two inner tool bars, which have
    // rows of their own below.
    QTest::newRow("ToolBar2") << "ToolBar2" << split("ToolBar2Rows");
    QTest::newRow("ToolBar2Row1") << "ToolBar2Row1"
                                  << split(
                                         "16, 17, 32, 20, -, 18, 19, 72, -, 76, -, 71, 25, 26, 27");
    QTest::newRow("ToolBar2Row2") << "ToolBar2Row2"
                                  << split("21, 22, 23, 24, -, 28, 29, -, 30, 31, -, 33, 34, 35");
}

void TestCommands::toolBarLayout() {
    QFETCH(QString, bar);
    QFETCH(QStringList, items);
    // The search goes through all levels, so the inner bars are found as well as the outer ones.
    auto* toolBar = m_window->findChild<QToolBar*>(bar);
    QVERIFY(toolBar);
    QCOMPARE(tokens(toolBar), items);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(toolBar->iconSize(), QSize(18, 18));
}

// The expected text is the tool-tip seen on the button, which can differ from the command's hint:
// 10 shows "Отменить".
void TestCommands::toolBarButtons_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<QString>("hint");
    const auto row = [](int id, const char* hint) {
        QTest::addRow("Action%d", id) << commandNumbered(id) << QString::fromUtf8(hint);
    };
    row(9, "Создать новый документ");
    row(4, "Открыть файл");
    row(5, "Сохранить файл");
    row(10, "Отменить");
    row(11, "Павторить");
    row(13, "Найти слово в коде");
    row(15, "Найти ... и заменить на ...");
    row(12, "Прасмотреть данный код в Браузере");
    row(16, "Вставить рисунок");
    row(17, "Ссылка на документ (файл)");
    row(32, "Выбор HTML цвета");
    row(20, "Ссылка на эл. ящик");
    row(18, "Перенос на следующую страку (Ctrl+Enter)");
    row(19, "Поставить HTML пробел  (Ctrl+Space)");
    row(72, "Комментарий");
    row(76, "Форма передачи параметров");
    row(71, "Шрифт");
    row(25, "Сделать выделенный текст \"жирным\"");
    row(26, "Сделать выделенный текст \"курсивом\"");
    row(27, "Сделать выделенный текст \"подчёркнутым\"");
    row(21, "Выровнять по левому краю");
    row(22, "Выровнять по центру");
    row(23, "Выровнять по правому краю");
    row(24, "Выровнять по ширине");
    row(28, "Увеличить размер шрифта");
    row(29, "Уменьшить размер шрифта");
    row(30, "Нижний регистр");
    row(31, "Верхний регистр");
    row(33, "Поставить Маркер");
    row(34, "Вставить горезортальную линию");
    row(35, "Встаить таблицу");
}

void TestCommands::toolBarButtons() {
    QFETCH(CommandId, id);
    QFETCH(QString, hint);
    QAction* action = m_commands->action(id);
    QToolButton* button = nullptr;
    int buttons = 0;
    // A bar that does not hold the action returns no widget and is passed over. The count proves
    // that the command has one button in all the bars, and it is checked before the pointer is
    // used.
    for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button = b;
            ++buttons;
        }
    }
    QCOMPARE(buttons, 1);
    QCOMPARE(button->defaultAction(), action);
    QCOMPARE(button->toolTip(), hint);
    QVERIFY(hasVisiblePixels(button->icon()));
    // Its picture does not depend on an icon theme being installed.
    QVERIFY(hasOwnIcon(commandSpec(id)->icon));
    QCOMPARE(button->iconSize(), QSize(18, 18));
    QCOMPARE(button->height(), 24);
    QVERIFY(button->width() >= 25);
    // The form button is left out because its drop-down arrow may make it wider; it only has to
    // meet the minimum above.
    if (id != CommandId::FormElement)
        QCOMPARE(button->width(), 25);
}

void TestCommands::formButtonDropsDownTheFormElements() {
    auto* row = m_window->findChild<QToolBar*>(QStringLiteral("ToolBar2Row1"));
    auto* button = qobject_cast<QToolButton*>(
        row->widgetForAction(m_commands->action(CommandId::FormElement)));
    QVERIFY(button);
    // In this mode the button's face runs the command and only the arrow opens the menu.
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(button->menu());
    QCOMPARE(tokens(button->menu()), range(76, 89));
    QVERIFY(!m_commands->action(CommandId::FormElement)
                 ->menu()); // the main menu's item stays a plain item

    // Clicks five pixels from the left edge, on the face and away from the arrow on the right, so
    // the command runs and no menu opens.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    QCOMPARE(m_ran, QList<int>{76});
}

void TestCommands::iconsArePictures() {
    int pictures = 0;
    // Every file directly in the resource folder is tested, whether or not a command uses it.
    for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext();) {
        const QString path = it.next();
        QSvgRenderer svg(path);
        QVERIFY2(svg.isValid(), qPrintable(path));
        // The drawing area matches the 18 by 18 icon size of the tool bars.
        QCOMPARE(svg.viewBox(), QRect(0, 0, 18, 18));
        ++pictures;
    }
    // An empty or absent folder would skip the loop and pass without checking a thing.
    QVERIFY(pictures > 0);
    for (const CommandSpec& entry : commandTable()) {
        // Commands may have no picture; those are skipped.
        if (!entry.icon)
            continue;
        QVERIFY2(hasOwnIcon(entry.icon), entry.icon);
        QVERIFY2(hasVisiblePixels(m_commands->action(entry.id)->icon()), entry.icon);
    }
    // The panel pictures are looked up by name and also drawn, so a name without a visible picture
    // fails.
    for (PanelIcon which : {PanelIcon::ScriptsTab, PanelIcon::NotebookTab, PanelIcon::AddScript,
                            PanelIcon::DeleteScript, PanelIcon::MoveUp, PanelIcon::MoveDown}) {
        QVERIFY(hasOwnIcon(panelIconName(which)));
        QVERIFY(hasVisiblePixels(panelIcon(which)));
    }
    // The side panel's buttons show their commands' pictures.
    QCOMPARE(QString::fromLatin1(panelIconName(PanelIcon::AddScript)),
             QString::fromLatin1(commandSpec(CommandId::AddScript)->icon));
    // The names are converted to QString so that their characters are compared, not their
    // addresses.
    QCOMPARE(QString::fromLatin1(panelIconName(PanelIcon::MoveDown)),
             QString::fromLatin1(commandSpec(CommandId::ScriptDown)->icon));
    // No name and an unknown name both give a null icon, so a caller can test for a missing
    // picture with isNull().
    QVERIFY(commandIcon(nullptr).isNull());
    QVERIFY(commandIcon("no-such-picture").isNull());
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
