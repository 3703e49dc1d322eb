#include "scripts/script_collection.h"

#include "scripts/add_script_dialog.h"
#include "scripts/delete_script_dialog.h"
#include "scripts/script_tree.h"
#include "scripts/view_script_dialog.h"

#include "core/cp1251.h"
#include "core/prompter.h"

#include <QApplication>
#include <QCollator>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

ScriptCollection::ScriptCollection(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_files(m_setup.folder) {
    setObjectName(QStringLiteral("ScriptCollection"));
    QTreeWidget& tree = m_setup.tree;
    tree.setExpandsOnDoubleClick(false);
    tree.setItemsExpandable(false); // every level stays open
    connect(&tree, &QTreeWidget::itemSelectionChanged, this,
            &ScriptCollection::applySelectionState);
    m_viewport = tree.viewport();
    tree.installEventFilter(this);
    m_viewport->installEventFilter(this);
}

bool ScriptCollection::eventFilter(QObject* watched, QEvent* event) {
    // Only pointers are compared here: events also come while the list is being destroyed.
    if (watched == &m_setup.tree && event->type() == QEvent::FocusOut) {
        // A context menu opening is not the list losing the focus, nor is another window coming
        // up (a dialog, a message, another program): only the focus going elsewhere in the main
        // window is, and where it went is known once the change is complete.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, &ScriptCollection::checkFocusLeft);
    } else if (watched == &m_setup.tree && event->type() == QEvent::KeyPress) {
        // Enter opens the viewer, as a double click does, so the keyboard alone reaches it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !m_setup.tree.selectedItems().isEmpty()) {
            TreeView1DblClick();
            return true;
        }
    } else if (watched == m_viewport) {
        if (event->type() == QEvent::MouseButtonRelease) {
            applySelectionState(); // any click, after the press has moved the selection
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The press before it has already selected the entry under the mouse.
            TreeView1DblClick();
        }
    }
    return QObject::eventFilter(watched, event);
}

script_forest::Path ScriptCollection::selectedPath() const {
    const QList<QTreeWidgetItem*> selected = m_setup.tree.selectedItems();
    return selected.isEmpty() ? script_forest::Path() : pathOf(selected.first());
}

void ScriptCollection::show(const QList<ScriptEntry>& entries,
                            const script_forest::Path& selected) {
    QTreeWidget& tree = m_setup.tree;
    const QSignalBlocker block(tree); // the commands' rule, not the selection's, sets the commands
    showEntries(&tree, entries);
    if (QTreeWidgetItem* item = itemAt(&tree, selected)) {
        tree.setCurrentItem(item);
        item->setSelected(true);
    }
}

void ScriptCollection::writeList(const QList<ScriptEntry>& entries) {
    if (const QString error = m_files.writeList(entries); !error.isEmpty())
        m_setup.prompter.fileError(
            m_setup.window, m_files.listPath(),
            tr("список скриптов не записан (%1); список в окне сохраняется до выхода из программы")
                .arg(error));
}

void ScriptCollection::applySelectionState() {
    const script_forest::CommandState state =
        script_forest::stateForSelection(entriesOf(&m_setup.tree), selectedPath());
    m_selectionCommandsOn = state.remove;
    m_setup.enable(Command::Delete, state.remove);
    m_setup.enable(Command::Up, state.up);
    m_setup.enable(Command::Down, state.down);
}

void ScriptCollection::applyMoveState(const QList<ScriptEntry>& entries,
                                      const script_forest::Path& selected) {
    const script_forest::CommandState state = script_forest::stateForSelection(entries, selected);
    m_selectionCommandsOn = true;
    m_setup.enable(Command::Delete, true);
    m_setup.enable(Command::Up, state.up);
    m_setup.enable(Command::Down, state.down);
}

void ScriptCollection::checkFocusLeft() {
    QTreeWidget& tree = m_setup.tree;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != &tree && !tree.isAncestorOf(focus) && focus->window() == tree.window())
        disableAll();
}

void ScriptCollection::disableAll() {
    m_selectionCommandsOn = false;
    m_setup.enable(Command::Delete, false);
    m_setup.enable(Command::Up, false);
    m_setup.enable(Command::Down, false);
}

bool ScriptCollection::addScript(const QString& typed, const QByteArray& code) {
    // A character the list file cannot hold is kept as "&#N;", so the list and the code file
    // keep naming each other after a restart.
    const QString name = cp1251::toCharacterReferences(typed);
    new QTreeWidgetItem(&m_setup.tree, QStringList{name});
    if (const QString error = m_files.writeCode(name, code); !error.isEmpty()) {
        m_setup.prompter.fileError(m_setup.window, m_files.codePath(name), error);
        return false;
    }
    return true;
}

void ScriptCollection::insertCode(const QString& text) {
    m_setup.inserter.InsertAtSelectionStart(text);
}

void ScriptCollection::Action36Execute() {
    TForm2* dialog = m_setup.addWindow();
    if (!dialog)
        return;
    m_setup.exec(*dialog);
    dialog->hide();
    writeList(entriesOf(&m_setup.tree));
}

void ScriptCollection::Action37Execute() {
    const script_forest::Path selected = selectedPath();
    QList<ScriptEntry> entries = entriesOf(&m_setup.tree);
    const ScriptEntry* entry = script_forest::entryAt(entries, selected);
    TDeleteScript* dialog = m_setup.deleteWindow();
    if (!entry || !dialog)
        return;
    const QString name = entry->name;
    dialog->setScriptName(name);
    const int answer = m_setup.exec(*dialog);
    dialog->hide();
    if (answer != QDialog::Accepted)
        return;
    m_files.removeCode(name); // a code file that cannot be deleted is left behind
    script_forest::removeAt(entries, selected);
    // The selection goes to the entry that took the deleted one's place, else the one above
    // it among its siblings, else its parent; the commands are set by the rule for a delete.
    script_forest::Path next = selected;
    if (!script_forest::entryAt(entries, next) && --next.last() < 0)
        next.removeLast();
    show(entries, next);
    const bool two = script_forest::countEntries(entries) >= 2;
    m_setup.enable(Command::Up, two);
    m_setup.enable(Command::Down, two);
    writeList(entries);
}

void ScriptCollection::move(bool up) {
    const script_forest::Path selected = selectedPath();
    QList<ScriptEntry> entries = entriesOf(&m_setup.tree);
    if (!script_forest::entryAt(entries, selected))
        return;
    const std::optional<script_forest::Path> moved =
        up ? script_forest::moveUp(entries, selected) : script_forest::moveDown(entries, selected);
    if (!moved)
        return;
    show(entries, *moved);
    writeList(entries);
    applyMoveState(entries, *moved);
}

void ScriptCollection::Action38Execute() {
    move(true);
}

void ScriptCollection::Action39Execute() {
    move(false);
}

void ScriptCollection::Action99Execute() {
    QCollator collator; // the user's locale
    collator.setCaseSensitivity(Qt::CaseSensitive);
    {
        const QSignalBlocker block(m_setup.tree);
        sortTree(&m_setup.tree, collator);
    }
    // The selected entry may now stand first or last: the move commands follow its new place,
    // unless the list had lost the focus and they are off.
    if (m_selectionCommandsOn && !selectedPath().isEmpty())
        applySelectionState();
    writeList(entriesOf(&m_setup.tree));
}

void ScriptCollection::TreeView1DblClick() {
    TForm3* viewer = m_setup.viewWindow();
    if (!viewer)
        return;
    const QList<ScriptEntry> entries = entriesOf(&m_setup.tree);
    if (const ScriptEntry* entry = script_forest::entryAt(entries, selectedPath())) {
        const FileRead code = m_files.readCode(entry->name);
        if (!code.ok) {
            m_setup.prompter.fileError(m_setup.window, m_files.codePath(entry->name), code.error);
            return;
        }
        viewer->showScript(entry->name, code.bytes);
    }
    m_setup.exec(*viewer);
    viewer->hide();
}
