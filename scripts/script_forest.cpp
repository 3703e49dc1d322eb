#include "scripts/script_forest.h"

#include <algorithm>

namespace script_forest {

namespace {

// The list holding the entry at `path` (its siblings); nullptr when the path names no entry.
QList<ScriptEntry>* siblingsOf(QList<ScriptEntry>& entries, const Path& path) {
    if (path.isEmpty())
        return nullptr;
    QList<ScriptEntry>* list = &entries;
    for (qsizetype level = 0; level + 1 < path.size(); ++level) {
        const int i = path[level];
        if (i < 0 || i >= list->size())
            return nullptr;
        list = &(*list)[i].children;
    }
    const int last = path.last();
    return last >= 0 && last < list->size() ? list : nullptr;
}

const QList<ScriptEntry>* siblingsOf(const QList<ScriptEntry>& entries, const Path& path) {
    return siblingsOf(const_cast<QList<ScriptEntry>&>(entries), path);
}

} // namespace

qsizetype countEntries(const QList<ScriptEntry>& entries) {
    qsizetype n = entries.size();
    for (const ScriptEntry& e : entries)
        n += countEntries(e.children);
    return n;
}

const ScriptEntry* entryAt(const QList<ScriptEntry>& entries, const Path& path) {
    const QList<ScriptEntry>* list = siblingsOf(entries, path);
    return list ? &list->at(path.last()) : nullptr;
}

bool removeAt(QList<ScriptEntry>& entries, const Path& path) {
    QList<ScriptEntry>* list = siblingsOf(entries, path);
    if (!list)
        return false;
    list->removeAt(path.last());
    return true;
}

std::optional<Path> displayedAbove(const QList<ScriptEntry>& entries, const Path& path) {
    const QList<ScriptEntry>* list = siblingsOf(entries, path);
    if (!list)
        return std::nullopt;
    if (path.last() == 0) {
        if (path.size() == 1)
            return std::nullopt;
        return path.first(path.size() - 1); // the parent
    }
    // The previous sibling's last descendant, as deep as it goes.
    Path above = path;
    above.last() -= 1;
    const ScriptEntry* e = &list->at(above.last());
    while (!e->children.isEmpty()) {
        above.append(int(e->children.size()) - 1);
        e = &e->children.last();
    }
    return above;
}

std::optional<Path> moveUp(QList<ScriptEntry>& entries, const Path& path) {
    const std::optional<Path> target = displayedAbove(entries, path);
    if (!target)
        return std::nullopt;
    QList<ScriptEntry>* from = siblingsOf(entries, path);
    ScriptEntry moved = from->takeAt(path.last());
    // Taking the entry out never shifts the target: the target is displayed above it, so it is
    // an ancestor or lies in an earlier sibling's subtree.
    QList<ScriptEntry>* to = siblingsOf(entries, *target);
    to->insert(target->last(), std::move(moved));
    return target;
}

std::optional<Path> moveDown(QList<ScriptEntry>& entries, const Path& path) {
    QList<ScriptEntry>* list = siblingsOf(entries, path);
    if (!list || path.last() + 1 >= list->size())
        return std::nullopt;
    list->swapItemsAt(path.last(), path.last() + 1);
    Path moved = path;
    moved.last() += 1;
    return moved;
}

CommandState stateForSelection(const QList<ScriptEntry>& entries, const Path& selected) {
    CommandState state;
    state.remove = true;
    const QList<ScriptEntry>* list = siblingsOf(entries, selected);
    if (!list)
        return state; // nothing selected: delete does nothing, the moves have nothing to move
    const bool several = countEntries(entries) > 1;
    state.up = several && selected.last() != 0;
    state.down = several && selected.last() != list->size() - 1;
    return state;
}

} // namespace script_forest
