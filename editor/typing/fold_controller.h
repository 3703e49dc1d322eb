#pragma once

#include "editor/typing/typing_context.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

class CodeEditor;

// The fold margin of one editor. Fold levels come from typing::foldLine, computed lazily: the
// lines up to a little past the shown page at once, the rest in short slices while the program
// is idle, and after an edit only from the edited line until the lines' states agree again.
// Folding hides lines only: the text, its bytes and its line numbers stay as they are, and the
// caret never stays in a hidden line (a find or a jump into a fold opens it).
class FoldController : public QObject {
    Q_OBJECT

public:
    static constexpr int kFoldMargin = 2;

    explicit FoldController(CodeEditor& editor, QObject* parent = nullptr);
    ~FoldController() override;

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    void foldAll();
    void unfoldAll();

    // Levels for every line up to `line` (tests and fold all); with a budget, stops once it is
    // spent (the idle slices go on from there).
    void computeTo(int line, qint64 budgetNs = 0);
    int computedLines() const { return m_good; }

private:
    void onModified(int position, int type, int linesAdded);
    void onUpdateUi(int updated);
    void idleSlice();
    void reset();

    CodeEditor& m_editor;
    bool m_enabled = false;
    typing::Language m_language = typing::Language::None;
    std::vector<std::uint32_t> m_states; // each line's end state
    int m_good = 0;                      // lines [0, m_good) have their levels
    int m_known = 0;                     // lines [m_good, m_known) keep states from before an edit
    int m_editEnd = -1;                  // the last line an edit since touched
    QTimer m_idle;
};
