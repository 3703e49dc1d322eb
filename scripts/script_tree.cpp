/*
 * Converts between the items of a QTreeWidget and the plain ScriptEntry forest. Loading runs from
 * the file's bytes through readScriptList to showEntries, which rebuilds the whole tree; entriesOf
 * walks the other way. A rebuild deletes the old items, so only a path from pathOf, resolved again
 * by itemAt, can name a position across it. Sorting moves the existing items instead, and pointers
 * to them stay valid.
 */
#include "scripts/script_tree.h"

#include "scripts/script_list_file.h"

#include "core/file_read.h"
#include "core/unreadable_file.h"

#include <QCollator>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A null parent marks the top level. The item's constructor attaches it at once, so the tree owns
// it before its children are added.
void addEntries(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<ScriptEntry>& entries) {
    for (const ScriptEntry& e : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, e.name);
        addEntries(item, tree, e.children);
    }
}

ScriptEntry entryOf(const QTreeWidgetItem* item) {
    ScriptEntry e{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        e.children.append(entryOf(item->child(i)));
    return e;
}

void sortChildren(QList<QTreeWidgetItem*>& items, const QCollator& collator) {
    std::stable_sort(items.begin(), items.end(),
                     [&collator](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return collator.compare(a->text(0), b->text(0)) < 0;
                     });
    for (QTreeWidgetItem* item : items) {
        // Detaching hands the children over as a plain list to sort; addChildren then returns the
        // same objects, with their own subtrees already in order.
        QList<QTreeWidgetItem*> children = item->takeChildren();
        sortChildren(children, collator);
        item->addChildren(children);
    }
}

} // namespace

bool loadScriptTreeFile(const QString& path, QTreeWidget* tree, QString* error) {
    // A missing file and a failed read both return false; only the error text tells them apart.
    error->clear();
    if (!QFile::exists(path)) {
        tree->clear();
        return false;
    }
    const FileRead file = readWholeFile(path);
    if (!file.ok) {
        *error = file.error + keepUnreadableFile(path);
        return false;
    }
    const ScriptListReadResult read = readScriptList(file.bytes);
    if (!read.ok()) {
        *error = read.error + keepUnreadableFile(path);
        return false;
    }
    showEntries(tree, read.entries);
    return true;
}

QList<ScriptEntry> entriesOf(const QTreeWidget* tree) {
    QList<ScriptEntry> entries;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        entries.append(entryOf(tree->topLevelItem(i)));
    return entries;
}

void showEntries(QTreeWidget* tree, const QList<ScriptEntry>& entries) {
    tree->clear();
    addEntries(nullptr, tree, entries);
    tree->expandAll();
}

script_forest::Path pathOf(const QTreeWidgetItem* item) {
    script_forest::Path path;
    for (; item; item = item->parent()) {
        const QTreeWidgetItem* parent = item->parent();
        // The walk climbs from the item to the root, hence prepend: the second child of the first
        // top-level item gives 1, then 0 in front, so {0, 1}. The const_casts only satisfy Qt's
        // signatures.
        path.prepend(
            parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                   : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    }
    return path;
}

QTreeWidgetItem* itemAt(const QTreeWidget* tree, const script_forest::Path& path) {
    QTreeWidgetItem* item = nullptr;
    for (const int i : path) {
        item = item ? item->child(i) : tree->topLevelItem(i);
        if (!item)
            return nullptr;
    }
    return item;
}

void sortTree(QTreeWidget* tree, const QCollator& collator) {
    // Taking items out of the tree disturbs the current item and the selection, so both are noted
    // first and restored once every item is back.
    QTreeWidgetItem* current = tree->currentItem();
    const bool selected = current && current->isSelected();
    QList<QTreeWidgetItem*> items;
    while (tree->topLevelItemCount() > 0)
        items.append(tree->takeTopLevelItem(0));
    sortChildren(items, collator);
    tree->addTopLevelItems(items);
    tree->expandAll();
    if (current) {
        tree->setCurrentItem(current);
        current->setSelected(selected);
    }
}
