#include "editor/code_editor.h"

namespace {

QString normalised(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\t'), QLatin1String("    "));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(EolWindows);
    setTabWidth(4);
    setIndentationsUseTabs(false);
}

CodeEditor::~CodeEditor() = default;

QString CodeEditor::editorText() const {
    const QString t = text();
    if (t.isEmpty() && lines() <= 1)
        return QString();
    return t + QLatin1String("\r\n");
}

void CodeEditor::setEditorText(const QString& text) {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    const bool wasBlocked = blockSignals(true);
    setText(normalised(text));
    blockSignals(wasBlocked);
    line = qMin(line, lines() - 1);
    setCursorPosition(line,
                      qMin(index, int(this->text(line).remove(QLatin1String("\r\n")).size())));
}
