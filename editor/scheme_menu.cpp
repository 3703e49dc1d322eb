#include "editor/scheme_menu.h"

#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QAction>

#include <utility>

namespace {

// Menu items 1..5 in SchemeId order.
constexpr SchemeId kItemScheme[] = {SchemeId::Html, SchemeId::Js, SchemeId::Basic, SchemeId::Css,
                                    SchemeId::Sql};

} // namespace

SchemeMenu::SchemeMenu(CodeEditor& editor, HighlightSchemes& schemes, QList<QAction*> actions)
    : m_editor(editor), m_schemes(schemes), m_actions(std::move(actions)) {
    Q_ASSERT(m_actions.size() == 6);
}

void SchemeMenu::markOnly(int item) {
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setChecked(i == item);
}

// Highlighting off, and the plain-text item the only one marked.
void SchemeMenu::plainText() {
    m_editor.setHighlighter(nullptr);
    markOnly(0);
}

void SchemeMenu::run(CommandId id) {
    const int item = commandNumber(id) - commandNumber(kFirstAction);
    if (item < 0 || item >= m_actions.size())
        return;
    if (item == 0) {
        m_editor.setHighlighter(nullptr);
        if (!m_actions[0]->isChecked())
            m_actions[0]->setChecked(true); // it was marked: it stays so, nothing else changes
        else
            markOnly(0);
        return;
    }
    m_editor.setHighlighter(&m_schemes.scheme(kItemScheme[item - 1]));
    if (m_actions[item]->isChecked())
        markOnly(item);
    else
        plainText(); // the item was marked already: choosing it again switches highlighting off
}

void SchemeMenu::refresh(int openFilterIndex) {
    switch (openFilterIndex) {
    case 1:
        m_editor.setHighlighter(&m_schemes.scheme(SchemeId::Html));
        break;
    case 3:
        m_editor.setHighlighter(&m_schemes.scheme(SchemeId::Js));
        break;
    case 4:
        m_editor.setHighlighter(&m_schemes.scheme(SchemeId::Sql));
        break;
    case 5:
        m_editor.setHighlighter(&m_schemes.scheme(SchemeId::Css));
        break;
    default: // 2 (PHP) and 6 (all files) keep the current scheme
        break;
    }
    const int index = m_schemes.indexOf(m_editor.highlighter());
    if (index < 0)
        return; // highlighting off: the marks stay as they were
    for (int item = 1; item <= 5; ++item)
        if (kItemScheme[item - 1] == SchemeId(index)) {
            markOnly(item);
            return;
        }
}
