#include "scripts/script_tree.h"

#include "scripts/script_list_file.h"

#include "core/file_read.h"

#include <QFile>
#include <QTreeWidget>

namespace {

void addEntries(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<ScriptEntry>& entries) {
    for (const ScriptEntry& e : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, e.name);
        addEntries(item, tree, e.children);
    }
}

} // namespace

bool loadScriptTreeFile(const QString& path, QTreeWidget* tree, QString* error) {
    error->clear();
    if (!QFile::exists(path)) {
        tree->clear();
        return false;
    }
    const FileRead file = readWholeFile(path);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    const ScriptListReadResult read = readScriptList(file.bytes);
    if (!read.ok()) {
        *error = read.error;
        return false;
    }
    tree->clear();
    addEntries(nullptr, tree, read.entries);
    tree->expandAll();
    return true;
}
