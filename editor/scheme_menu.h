#pragma once

#include "core/command_id.h"

#include <QList>

class CodeEditor;
class HighlightSchemes;
class QAction;

// The six check-marked items of "Текст" → "Подсветка синтаксиса..." (Action50 to Action55: plain
// text, HTML, JS, Basic, CSS, SQL) and RefreshHighlighting (Action115). The marks act like radio
// items built from self-toggling checks: Qt flips an item's mark before run() sees it.
class SchemeMenu {
public:
    static constexpr CommandId kFirstAction = CommandId::SchemePlainText; // to SchemeSql

    // `actions`: the six checkable actions, Action50 first.
    SchemeMenu(CodeEditor& editor, HighlightSchemes& schemes, QList<QAction*> actions);

    // The effect of Action50 .. Action55, after the item's mark was flipped.
    void run(CommandId id);
    // RefreshHighlighting: `openFilterIndex` is the position (from 1) of the file type last
    // chosen in the Open dialog; 1 HTML, 3 JS, 4 SQL, 5 CSS, any other keeps the current scheme.
    void refresh(int openFilterIndex);

private:
    void plainText();
    void markOnly(int item);

    CodeEditor& m_editor;
    HighlightSchemes& m_schemes;
    QList<QAction*> m_actions;
};
