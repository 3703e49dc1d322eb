#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class CodeEditor;
namespace Ui {
class TStatystic;
}

// "Статистика...": characters without line breaks, lines, and the status bar's size text, taken
// afresh each time the window is shown.
class TStatystic : public QDialog {
    Q_OBJECT

public:
    // sizeText: what the status bar's size panel shows right now.
    TStatystic(CodeEditor& editor, std::function<QString()> sizeText, QWidget* parent = nullptr);
    ~TStatystic() override;

    QString charactersText() const;
    QString linesText() const;
    QString sizeText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TStatystic> m_ui;
    CodeEditor* m_editor;
    std::function<QString()> m_sizeText;
};
