#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/scheme_lexer.h"

static_assert(SchemeLexer::kUrlStyle == CodeEditor::kUrlStyle,
              "the editor draws addresses in the style the lexer gives them");

void CodeEditor::setHighlighter(HighlightScheme* scheme) {
    m_scheme = scheme;
    applyHighlighter();
}

// The lexer, once made, stays installed even without a scheme (it then colours nothing):
// removing a lexer resets every Scintilla style, margins included, to Scintilla's defaults.
void CodeEditor::applyHighlighter() {
    if (!m_scheme && !m_lexer)
        return;
    if (!m_lexer) {
        // The look the editor has without a lexer: the face and size its plain style uses (the
        // face may be a fallback for the one asked for), its text and background colours.
        QFont font = QWidget::font();
        char family[256] = {};
        SendScintilla(SCI_STYLEGETFONT, 0UL, static_cast<void*>(family));
        if (family[0])
            font.setFamily(QString::fromUtf8(family));
        const long size = SendScintilla(SCI_STYLEGETSIZEFRACTIONAL, 0UL);
        if (size > 0)
            font.setPointSizeF(size / double(SC_FONT_SIZE_MULTIPLIER));
        m_lexer = new SchemeLexer(this);
        m_lexer->setBaseLook(font, color(), paper());
        m_lexer->setUnderlineLinks(m_underlineLinks);
        m_lexer->setScheme(m_scheme);
        m_lexer->attach(*this);
        return;
    }
    m_lexer->setUnderlineLinks(m_underlineLinks);
    m_lexer->setScheme(m_scheme);
}
