#pragma once

#include "scripts/script_list_file.h"

#include <QList>

#include <optional>

// Operations of the script collection on its entries, free of any widget. An entry is addressed
// by its path: the index among its siblings at each level, from the top.
namespace script_forest {

using Path = QList<int>;

qsizetype countEntries(const QList<ScriptEntry>& entries);
// nullptr for a path that names no entry.
const ScriptEntry* entryAt(const QList<ScriptEntry>& entries, const Path& path);
// Removes the entry with its children; false when the path names no entry.
bool removeAt(QList<ScriptEntry>& entries, const Path& path);

// The entry displayed directly above (depth first, every level open); nullopt for the first.
std::optional<Path> displayedAbove(const QList<ScriptEntry>& entries, const Path& path);
// Moves the entry, with its children, to stand directly before the entry displayed above it, at
// that entry's level (two neighbours in a flat list swap). Returns the entry's new path; nullopt
// when nothing moved.
std::optional<Path> moveUp(QList<ScriptEntry>& entries, const Path& path);
// Moves the entry to stand directly after its next sibling; nullopt when it has none.
std::optional<Path> moveDown(QList<ScriptEntry>& entries, const Path& path);

// What the delete and move commands offer while an entry is selected (or, for an empty path,
// none): delete always; up unless the entry is the first of its siblings; down unless it is the
// last of them; neither move in a collection of one entry.
struct CommandState {
    bool remove = false;
    bool up = false;
    bool down = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};
CommandState stateForSelection(const QList<ScriptEntry>& entries, const Path& selected);

} // namespace script_forest
