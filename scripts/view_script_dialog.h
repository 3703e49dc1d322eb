#pragma once

#include <QByteArray>
#include <QDialog>

#include <functional>

class CodeEditor;
class HighlightScheme;
class QLabel;

// "Прасмотр кода": one script's code, editable, for inserting into the document. Edits here are
// never written back to the script's file.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    // `insert` puts the text (every line followed by CR LF) before the main editor's selection.
    using InsertCode = std::function<void(const QString& text)>;
    TForm3(HighlightScheme* js, InsertCode insert, QWidget* parent = nullptr);

    // The script's name as the heading and its code file's bytes, every TAB four spaces, all
    // of it selected.
    void showScript(const QString& name, const QByteArray& code);

    QLabel* heading() const { return m_heading; }
    CodeEditor* codeEditor() const { return m_code; }

private:
    void SpeedButton1Click();

    InsertCode m_insert;
    QLabel* m_heading;
    CodeEditor* m_code;
};
