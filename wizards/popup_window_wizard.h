#pragma once

#include "wizards/wizard_context.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm4;
}

// "Мастер создания нового окна": a link whose click opens an address in a new window of a given
// size and frame. Created once; every value is kept between showings.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(WizardTarget target, QWidget* parent = nullptr);
    ~TForm4() override;

    // What "Вставить в основной код" would insert now.
    QString fragment() const;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm4> m_ui;
    WizardTarget m_target;
};
