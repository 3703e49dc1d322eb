#pragma once

#include <QtGlobal>

#include <deque>
#include <vector>

// The code editor's ledger of undo steps. Scintilla keeps every step and cannot forget the
// oldest, so the editor opens each step with a container marker (a token) in Scintilla's
// history and keeps here the steps undo may still reach, oldest first, and the steps redo may
// bring back. A step that is not visible (spaces the editor trimmed or filled in on its own) is
// undone and redone with the visible step before it, and does not count against the limit.
class UndoSteps {
public:
    struct Step {
        int token;
        bool visible;
    };

    // Clamped to 1..100; the oldest steps beyond it leave the ledger.
    void setLimit(int steps);
    int limit() const { return m_limit; }
    int visibleSteps() const { return m_visible; } // steps undo can still take back

    // The token for the marker of a new step.
    int nextToken() { return ++m_lastToken; }
    // A new step: nothing is left to redo.
    void record(int token, bool visible);
    // A step begun by a quiet change that goes on with an ordinary one becomes visible.
    void makeVisible(int token);

    void clear();     // forgets every step
    void clearUndo(); // Scintilla's history was emptied behind the editor's back
    void clearRedo();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

    // The marker undo has to pass: that of the newest visible step. Only with canUndo().
    int undoTarget() const;
    // After Scintilla undid until it passed the target (or its history ended), given every marker
    // it passed: those steps move to the redo list.
    void undone(const std::vector<int>& markersPassed);
    // The marker redo has to pass: the newest of the steps up to the next visible one. Only
    // with canRedo().
    int redoTarget() const;
    void redone(const std::vector<int>& markersPassed);

private:
    qsizetype newestVisibleUndo() const;
    qsizetype firstRedo() const;
    void dropOldest();

    int m_limit = 100;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    int m_visible = 0;
    int m_lastToken = 0;
};
