#pragma once

#include "core/command_id.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// One row of the command table. Texts are UTF-8 and untranslated; the registry translates them
// in the context "Commands".
struct CommandSpec {
    enum Flag : unsigned {
        None = 0,
        Checkable = 1, // flips its own check mark each time it runs, before its effect
        Checked = 2,   // initially checked
        Disabled = 4,  // initially disabled
        Hidden = 8,    // initially invisible
        Unlisted = 16, // in no menu; run by other commands
    };
    CommandId id{};                   // its number is N of "ActionN"
    const char* caption = nullptr;    // the command's own caption
    const char* menuText = nullptr;   // the main menu's own caption, "&" before the access key
    const char* hint = nullptr;       // the command's hint; nullptr for none
    const char* buttonHint = nullptr; // the tool-bar button's hint where it differs from `hint`
    const char* shortcut = nullptr;   // QKeySequence portable text
    const char* icon = nullptr;       // name for commandIcon()
    unsigned flags = None;
};

// Every command of the main window, in the program's command order (ascending id).
std::span<const CommandSpec> commandTable();
// The row of a command; nullptr for an unused number.
const CommandSpec* commandSpec(CommandId id);

// One QAction per command, objectName "ActionN", parented to and added to the owner window
// (Qt::WindowShortcut) so that shortcuts work from anywhere in it.
//
// QAction::text() is the menu's caption (with its access key); the dynamic property "caption"
// holds the command's plain caption and "hint" the command's own hint. QAction::toolTip() is
// what its tool-bar button shows. A shortcut that an earlier command already holds is shown in
// the menu text after a tab and kept in the property "shownShortcut", but not bound.
class CommandRegistry {
public:
    explicit CommandRegistry(QWidget* owner);
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    QWidget* owner() const { return m_owner; }
    QAction* action(CommandId id) const; // nullptr for a number with no row
    const QList<QAction*>& actions() const { return m_actions; }

    // Connects the command's effect, replacing an earlier one; a disabled command never runs it.
    void setHandler(CommandId id, std::function<void()> handler);
    // Runs a command as its menu item would: nothing when disabled.
    void run(CommandId id) const;

private:
    QWidget* m_owner;
    QHash<CommandId, QAction*> m_byId;
    QList<QAction*> m_actions;
    QHash<CommandId, QMetaObject::Connection> m_handlers;
};

// The menus and tool bars built from the command vocabulary. Every QMenu has an objectName
// (see menus.cpp), e.g. "FileMenu", "JournalMenu", "FormattingMenu".
void buildMainMenu(QMenuBar* bar, const CommandRegistry& commands);
// "ToolBar1": one row of icon buttons.
void fillMainToolBar(QToolBar* bar, const CommandRegistry& commands);
// "ToolBar2": holds one widget with two rows of buttons, the QToolBars "ToolBar2Row1" and
// "ToolBar2Row2". The Action76 button's arrow drops down the form-element menu.
void fillFormatToolBar(QToolBar* bar, const CommandRegistry& commands);
// Context menus: "EditorMenu" (with the submenu "InsertTagMenu"), "NotebookMenu",
// "ScriptTreeMenu", "FormElementPopupMenu".
QMenu* buildEditorMenu(QWidget* parent, const CommandRegistry& commands);
QMenu* buildNotebookMenu(QWidget* parent, const CommandRegistry& commands);
QMenu* buildScriptTreeMenu(QWidget* parent, const CommandRegistry& commands);
QMenu* buildFormElementMenu(QWidget* parent, const CommandRegistry& commands);
