#pragma once

#include "wizards/wizard_context.h"
#include "wizards/wizard_fragments.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TForm5;
}

// "Мастер создания мета-тега": the page's title and five meta tags, inserted before the
// selection start. Created once; the fields keep their values between showings, except the
// author, which follows the options' user name on every showing.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    TForm5(WizardTarget target, std::function<QString()> userName, QWidget* parent = nullptr);
    ~TForm5() override;

    // The work of each showing; the command calls it before showing the dialog.
    void FormShow();
    // What "Вставить в основной код" would insert now.
    QString fragment() const;
    int encodingEntry() const { return m_encodingEntry; }

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm5> m_ui;
    WizardTarget m_target;
    std::function<QString()> m_userName;
    int m_encodingEntry = -1; // chosen from the list; typing in the box chooses none
};
