// The main menu and the context menus, built from the commands' QActions so that every item
// shares its command's caption, state and effect.

#include "app/commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <optional>

namespace {

using enum CommandId;
// An item list's separator.
constexpr std::nullopt_t S = std::nullopt;

// Appends the ids in list order; an empty optional, written S, becomes a separator. addAction does
// not take ownership of the action, so the same command can stand in several menus and shows one
// shared state.
void addItems(QMenu* menu, const CommandRegistry& commands,
              std::initializer_list<std::optional<CommandId>> ids) {
    for (const std::optional<CommandId>& id : ids) {
        if (!id) {
            menu->addSeparator();
        } else {
            // A listed id must have an action: the assertion stops a debug build at a wrong entry,
            // while addRange skips such numbers silently.
            QAction* action = commands.action(*id);
            Q_ASSERT_X(action, "addItems", "unused command number");
            menu->addAction(action);
        }
    }
}

// Every command numbered from `first` to `last`.
void addRange(QMenu* menu, const CommandRegistry& commands, CommandId first, CommandId last) {
    // Both ends are included, so a range whose ends are equal spans one number and one whose last
    // comes before its first adds nothing. Numbers without an action are passed over. The steps
    // follow the command numbers, so renumbering the ids changes what a range holds.
    for (int offset = 0; offset <= commandNumber(last) - commandNumber(first); ++offset) {
        if (QAction* action = commands.action(commandAfter(first, offset)))
            menu->addAction(action);
    }
}

// Titles are translated in the context "Menus"; none has an access key.
QMenu* addSubmenu(QMenu* menu, const char* title, const char* objectName) {
    // The title is translated here at run time; callers wrap it in QT_TRANSLATE_NOOP, which only
    // marks the literal for the translation tools and returns it unchanged. The context must be
    // the same in both places, or the look-up misses.
    QMenu* sub = menu->addMenu(QCoreApplication::translate("Menus", title));
    sub->setObjectName(QLatin1String(objectName));
    return sub;
}

QMenu* addTopMenu(QMenuBar* bar, const char* title, const char* objectName) {
    QMenu* menu = bar->addMenu(QCoreApplication::translate("Menus", title));
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

// Makes a free-standing context menu. The parent widget deletes it, so callers must not; its
// object name may be replaced later, as TMAIN does for the editor, notebook and script menus.
QMenu* newMenu(QWidget* parent, const char* objectName) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(objectName));
    return menu;
}

// Shared by the Tag submenu and the pop-up of buildFormElementMenu, so that both offer the same
// range.
void fillFormElements(QMenu* menu, const CommandRegistry& commands) {
    addRange(menu, commands, FormElement, FormImage);
}

} // namespace

// Builds the menus from left to right. addSubmenu appends at the moment it is called, so the order
// of the statements is the order of the items, and moving one moves its item on the screen.
void buildMainMenu(QMenuBar* bar, const CommandRegistry& c) {

    QMenu* file = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Файл"), "FileMenu");
    addItems(addSubmenu(file, QT_TRANSLATE_NOOP("Menus", "Создать..."), "CreateMenu"), c,
             {NewDocument, S, NewHtmlTemplate, NewPhpTemplate, NewCssTemplate});
    addItems(file, c, {Open, OpenInNewWindow});
    // Hiding it below goes through menuAction, its item in the File menu; hiding the QMenu itself
    // would only concern the opened pop-up.
    QMenu* journal = addSubmenu(file, QT_TRANSLATE_NOOP("Menus", "Из журнала"), "JournalMenu");
    addRange(journal, c, JournalEntry1, JournalEntry10);
    addItems(journal, c, {S, ClearJournal});
    // Shown by the journal once it has entries.
    journal->menuAction()->setVisible(false);
    addItems(file, c, {S, Save, SaveAs, S, LivePreview, S, Print, S, Exit});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Правка"), "EditMenu"), c,
             {Undo, Redo, S, Cut, Copy, Paste, S, SelectAll});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Поиск"), "SearchMenu"), c,
             {Find, Replace, S, GoToLine, S, FindNextAgain, FindPreviousAgain, JumpToPartner});

    QMenu* insert = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Вставка"), "InsertMenu");
    addItems(insert, c, {InsertPicture, InsertDateTime, InsertSpecialCharacter});
    addItems(addSubmenu(insert, QT_TRANSLATE_NOOP("Menus", "Из файла..."), "FromFileMenu"), c,
             {InsertTextFromFile, InsertFileName, S, InsertImageFromFile});
    // addItems knows commands and separators but no submenus, so lists around a submenu are split
    // and the line between two submenus is added by hand.
    insert->addSeparator();
    QMenu* tag = addSubmenu(insert, QT_TRANSLATE_NOOP("Menus", "Тег"), "TagMenu");
    // The closing S divides the commands from the two submenus appended after it.
    addItems(tag, c,
             {InsertLineBreak, InsertHtmlSpace, InsertLink, InsertComment, S, InsertPicture,
              InsertMailLink, ChooseColour, InsertListItem, InsertHorizontalLine, InsertTable,
              InsertScript, S});
    fillFormElements(
        addSubmenu(tag, QT_TRANSLATE_NOOP("Menus", "Элементы формы"), "FormElementsMenu"), c);
    addItems(addSubmenu(tag, QT_TRANSLATE_NOOP("Menus", "Форматирование текста"), "FormattingMenu"),
             c,
             {InsertFont, S, Bold, Italic, Underline, S, AlignLeft, AlignCentre, AlignRight,
              AlignJustify, S, FontLarger, FontSmaller, S, Subscript, Superscript});

    QMenu* text = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Текст"), "TextMenu");
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Раскладка клавиатуры"), "LayoutMenu"), c,
             {RussianLayout, EnglishLayout});
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Подсветка синтаксиса..."), "SchemeMenu"),
             c,
             {SchemePlainText, S, SchemeHtml, SchemeJavaScript, SchemeBasic, SchemeCss, SchemeSql});
    text->addSeparator();
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Регистр текста"), "CaseMenu"), c,
             {UpperCase, LowerCase});
    addItems(addSubmenu(text, QT_TRANSLATE_NOOP("Menus", "Удаление пробелов"), "SpacesMenu"), c,
             {TrimLines, S, RemoveDoubleSpaces});
    addItems(text, c, {S, Statistics, S, CheckHtml, Spelling, S, Typograph, TypographReferences});

    QMenu* settings = addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Настройки"), "SettingsMenu");
    addItems(settings, c,
             {ShowToolBar, ShowFormatBar, S, ShowSideWindow, ShowStatusBar, S, Options, S});
    addItems(addSubmenu(settings, QT_TRANSLATE_NOOP("Menus", "Помощь при наборе"), "TypingMenu"), c,
             {TypingLists, TypingCloseTags, TypingFolding, TypingMatching});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Мастер..."), "WizardMenu"), c,
             {MetaTagWizard, CssStyleWizard, S, PopupWindowWizard});

    addItems(addTopMenu(bar, QT_TRANSLATE_NOOP("Menus", "Справка"), "HelpMenu"), c,
             {Help, Tips, S, ProgramPage, MakerSite, S, WriteToAuthor, ReportError, S, About});
}

// The S before and after the tag submenu sets it off from the commands around it. TMAIN pops the
// menu up at the point of the click.
QMenu* buildEditorMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "EditorMenu");
    addItems(menu, c, {Undo, Redo, S, Cut, Copy, Paste, S, SelectAll, S});
    addItems(addSubmenu(menu, QT_TRANSLATE_NOOP("Menus", "Вставить тег"), "InsertTagMenu"), c,
             {InsertLineBreak, InsertHtmlSpace, InsertLink, InsertComment, S, InsertFont,
              InsertPicture, InsertMailLink, ChooseColour, InsertListItem, InsertHorizontalLine,
              InsertTable, InsertScript});
    addItems(menu, c, {S, FoldAll, UnfoldAll});
    return menu;
}

// Uses the notebook's own command ids rather than Undo, Cut, Copy and Paste of the editor menu, so
// each text field keeps separate actions.
QMenu* buildNotebookMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "NotebookMenu");
    addItems(menu, c,
             {NotebookUndo, S, NotebookCut, NotebookCopy, NotebookPaste, S, NotebookSelectAll});
    return menu;
}

// Its add, delete, up and down items are the same actions as the buttons under the tree, so both
// are enabled and disabled together.
QMenu* buildScriptTreeMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "ScriptTreeMenu");
    addItems(menu, c, {AddScript, DeleteScript, S, ScriptUp, ScriptDown, S, SortScripts});
    return menu;
}

QMenu* buildFormElementMenu(QWidget* parent, const CommandRegistry& c) {
    QMenu* menu = newMenu(parent, "FormElementPopupMenu");
    fillFormElements(menu, c);
    return menu;
}
