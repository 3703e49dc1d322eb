#include "scripts/script_tree.h"

#include "scripts/script_list_file.h"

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
    QFile f(path);
    if (!f.exists()) {
        tree->clear();
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    const ScriptListReadResult read = readScriptList(f.readAll());
    if (!read.ok()) {
        *error = read.error;
        return false;
    }
    tree->clear();
    addEntries(nullptr, tree, read.entries);
    tree->expandAll();
    return true;
}
