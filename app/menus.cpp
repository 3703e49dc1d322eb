// The main menu and the context menus, built from the commands' QActions so that every item
// shares its command's caption, state and effect.

#include "app/commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

constexpr int kSeparator = 0;

void addItems(QMenu* menu, const CommandRegistry& commands, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (id == kSeparator) {
            menu->addSeparator();
        } else {
            QAction* action = commands.action(id);
            Q_ASSERT_X(action, "addItems", "unused command number");
            menu->addAction(action);
        }
    }
}

void addRange(QMenu* menu, const CommandRegistry& commands, int first, int last) {
    for (int id = first; id <= last; ++id)
        menu->addAction(commands.action(id));
}

// Titles are translated in the context "Menus"; none has an access key.
QMenu* addSubmenu(QMenu* menu, const char* title, const char* objectName) {
    QMenu* sub = menu->addMenu(QCoreApplication::translate("Menus", title));
    sub->setObjectName(QLatin1String(objectName));
    return sub;
}

QMenu* addTopMenu(QMenuBar* bar, const char* title, const char* objectName) {
    QMenu* menu = bar->addMenu(QCoreApplication::translate("Menus", title));
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

QMenu* newMenu(QWidget* parent, const char* objectName) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

void fillFormElements(QMenu* menu, const CommandRegistry& commands) {
    addRange(menu, commands, 76, 89);
}

} // namespace

void buildMainMenu(QMenuBar* bar, const CommandRegistry& c) {
    const int S = kSeparator;

    QMenu* file = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Файл"), "FileMenu");
    addItems(addSubmenu(file, QT_TRANSLATE_NOOP("Menus", "Создать..."), "CreateMenu"), c,
             {9, S, 1, 116, 2});
    addItems(file, c, {4, 74});
    QMenu* journal = addSubmenu(file, QT_TRANSLATE_NOOP("Menus", "Из журнала"), "JournalMenu");
    addRange(journal, c, 100, 109);
    addItems(journal, c, {S, 110});
    // Shown by the journal once it has entries.
    journal->menuAction()->setVisible(false);
    addItems(file, c, {S, 5, 6, S, 7, S, 8});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Правка"), "EditMenu"), c,
             {10, 11, S, 40, 41, 42, S, 43});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Поиск"), "SearchMenu"), c,
             {13, 15, S, 93});

    QMenu* insert = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Вставка"), "InsertMenu");
    addItems(insert, c, {16, 69, 70});
    addItems(addSubmenu(insert, QT_TRANSLATE_NOOP("Menus", "Из файла..."), "FromFileMenu"), c,
             {113, 114, S, 112});
    insert->addSeparator();
    QMenu* tag = addSubmenu(insert, QT_TRANSLATE_NOOP("Menus", "Тег"), "TagMenu");
    addItems(tag, c, {18, 19, 17, 72, S, 16, 20, 32, 33, 34, 35, 73, S});
    fillFormElements(
        addSubmenu(tag, QT_TRANSLATE_NOOP("Menus", "Элементы формы"), "FormElementsMenu"), c);
    addItems(addSubmenu(tag, QT_TRANSLATE_NOOP("Menus", "Форматирование текста"), "FormattingMenu"),
             c, {71, S, 25, 26, 27, S, 21, 22, 23, 24, S, 28, 29, S, 30, 31});

    QMenu* text = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Текст"), "TextMenu");
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Раскладка клавиатуры"), "LayoutMenu"), c,
             {45, 46});
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Подсветка синтаксиса..."), "SchemeMenu"),
             c, {50, S, 51, 52, 53, 54, 55});
    text->addSeparator();
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Регистр текста"), "CaseMenu"), c,
             {48, 49});
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Удаление пробелов"), "SpacesMenu"), c,
             {92, S, 91});
    addItems(text, c, {S, 94, S, 231, 232, S, 233, 234});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Настройки"), "SettingsMenu"), c,
             {56, 57, S, 58, 59, S, 60});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Мастер..."), "WizardMenu"), c,
             {62, 119, S, 61});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Справка"), "HelpMenu"), c,
             {63, 90, S, 64, 65, S, 68, 67, S, 66});
}

QMenu* buildEditorMenu(QWidget* parent, const CommandRegistry& c) {
    const int S = kSeparator;
    QMenu* menu = newMenu(parent, "EditorMenu");
    addItems(menu, c, {10, 11, S, 40, 41, 42, S, 43, S});
    addItems(addSubmenu(menu, QT_TRANSLATE_NOOP("Menus", "Вставить тег"), "InsertTagMenu"), c,
             {18, 19, 17, 72, S, 71, 16, 20, 32, 33, 34, 35, 73});
    return menu;
}

QMenu* buildNotebookMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "NotebookMenu");
    addItems(menu, c, {97, kSeparator, 75, 95, 96, kSeparator, 98});
    return menu;
}

QMenu* buildScriptTreeMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "ScriptTreeMenu");
    addItems(menu, c, {36, 37, kSeparator, 38, 39, kSeparator, 99});
    return menu;
}

QMenu* buildFormElementMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "FormElementPopupMenu");
    fillFormElements(menu, c);
    return menu;
}
