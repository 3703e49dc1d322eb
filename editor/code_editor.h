#pragma once

#include <Qsci/qsciscintilla.h>

// The program's code editor. The main editor (objectName "AdvMemo1") and the smaller editors of
// the dialogs are instances of it. Text is kept as lines; offsets count each line break as 2.
class CodeEditor : public QsciScintilla {
    Q_OBJECT

public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Every line followed by CR LF, the last one included; an empty editor gives "".
    QString editorText() const;
    // Splits at CR LF, lone CR and lone LF (a final break adds no line); tabs become 4 spaces.
    void setEditorText(const QString& text);
};
