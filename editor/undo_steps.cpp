#include "editor/undo_steps.h"

#include <QtGlobal>

#include <algorithm>

namespace {

bool passed(const std::vector<int>& markers, int token) {
    return std::find(markers.begin(), markers.end(), token) != markers.end();
}

} // namespace

void UndoSteps::setLimit(int steps) {
    m_limit = std::clamp(steps, 1, 100);
    dropOldest();
}

void UndoSteps::record(int token, bool visible) {
    m_redo.clear();
    m_undo.push_back({token, visible});
    if (visible)
        ++m_visible;
    dropOldest();
}

void UndoSteps::makeVisible(int token) {
    if (!m_undo.empty() && m_undo.back().token == token && !m_undo.back().visible) {
        m_undo.back().visible = true;
        ++m_visible;
        dropOldest();
    }
}

void UndoSteps::clear() {
    m_undo.clear();
    m_redo.clear();
    m_visible = 0;
}

void UndoSteps::clearUndo() {
    m_undo.clear();
    m_visible = 0;
}

void UndoSteps::clearRedo() {
    m_redo.clear();
}

// Steps beyond the limit stay in Scintilla's history but leave the ledger, and undo never goes
// past the ledger's start.
void UndoSteps::dropOldest() {
    while (m_visible > m_limit) {
        if (m_undo.front().visible)
            --m_visible;
        m_undo.pop_front();
        while (!m_undo.empty() && !m_undo.front().visible)
            m_undo.pop_front(); // its own changes went with it
    }
}

qsizetype UndoSteps::newestVisibleUndo() const {
    qsizetype first = qsizetype(m_undo.size()) - 1;
    while (first > 0 && !m_undo[size_t(first)].visible)
        --first;
    return first;
}

int UndoSteps::undoTarget() const {
    return m_undo[size_t(newestVisibleUndo())].token;
}

void UndoSteps::undone(const std::vector<int>& markersPassed) {
    qsizetype first = newestVisibleUndo();
    const int target = m_undo[size_t(first)].token;
    // Steps Scintilla holds as one (an outer group around several) went back together.
    for (int token : markersPassed) {
        for (qsizetype i = 0; i < first; ++i) {
            if (m_undo[size_t(i)].token == token) {
                first = i;
                break;
            }
        }
    }
    if (!passed(markersPassed, target)) {
        clear(); // Scintilla's history ended early: it was emptied behind the editor's back
        return;
    }
    while (qsizetype(m_undo.size()) > first) {
        const Step step = m_undo.back();
        m_undo.pop_back();
        if (step.visible)
            --m_visible;
        m_redo.push_back(step);
    }
}

// The steps to redo: from the back of the list up to (not including) the second visible one.
qsizetype UndoSteps::firstRedo() const {
    bool visibleSeen = false;
    qsizetype stop = qsizetype(m_redo.size()) - 1;
    for (; stop >= 0; --stop) {
        if (m_redo[size_t(stop)].visible) {
            if (visibleSeen)
                break;
            visibleSeen = true;
        }
    }
    return stop + 1;
}

int UndoSteps::redoTarget() const {
    return m_redo[size_t(firstRedo())].token;
}

void UndoSteps::redone(const std::vector<int>& markersPassed) {
    qsizetype lowest = firstRedo();
    for (int token : markersPassed) {
        for (qsizetype i = 0; i < lowest; ++i) {
            if (m_redo[size_t(i)].token == token) {
                lowest = i;
                break;
            }
        }
    }
    while (qsizetype(m_redo.size()) > lowest) {
        const Step step = m_redo.back();
        m_redo.pop_back();
        m_undo.push_back(step);
        if (step.visible)
            ++m_visible;
    }
    dropOldest();
}
