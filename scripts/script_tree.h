#pragma once

#include "scripts/script_forest.h"

#include <QString>

class QCollator;
class QTreeWidget;
class QTreeWidgetItem;

// Fills the side panel's script list from Scripts/Baze.dat. A missing file is an empty list:
// false with an empty *error; a malformed one leaves the list empty and says why.
bool loadScriptTreeFile(const QString& path, QTreeWidget* tree, QString* error);

// The list's entries as shown, and back: showEntries replaces every item and opens every level.
QList<ScriptEntry> entriesOf(const QTreeWidget* tree);
void showEntries(QTreeWidget* tree, const QList<ScriptEntry>& entries);

// An item's path (empty for nullptr), and the item at a path (nullptr when there is none).
script_forest::Path pathOf(const QTreeWidgetItem* item);
QTreeWidgetItem* itemAt(const QTreeWidget* tree, const script_forest::Path& path);

// Every level in name order by `collator`; equal names keep their order and every item stays
// itself (the selection stays on its entry).
void sortTree(QTreeWidget* tree, const QCollator& collator);
