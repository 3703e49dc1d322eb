#pragma once

#include <QByteArray>
#include <QDialog>

#include <functional>

class CodeEditor;
class HighlightScheme;
class QLineEdit;

// "Добавление скрипта": a name and its code. "Добавить" hands both to the collection and closes
// only when the code file was written; "Отмена" keeps what was typed for the next showing.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    // `add` appends the entry and writes its code (Windows-1251, CR LF); false when the code
    // file could not be written (it has said why).
    using AddScript = std::function<bool(const QString& name, const QByteArray& code)>;
    TForm2(HighlightScheme* js, AddScript add, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    CodeEditor* codeEditor() const { return m_code; }

private:
    void SpeedButton1Click();

    AddScript m_add;
    QLineEdit* m_name;
    CodeEditor* m_code;
};
