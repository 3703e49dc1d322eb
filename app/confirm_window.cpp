/*
 * Builds a fixed-size question with three buttons, each of which ends the dialog through done(),
 * so that its Answer becomes the result of exec(). Escape rejects the dialog, which gives 0, the
 * value of Cancel. One window can be shown many times, so showEvent resets the default button and
 * the focus at each showing.
 */
#include "app/confirm_window.h"

#include "core/program_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmWindow::ConfirmWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // Inside the margins the width leaves 313 pixels for a button row of 3 * 90 + 2 * 8 = 286, and
    // the height leaves 80 - 14 - 4 - 22 = 40 for the text. A longer text or wider buttons need a
    // larger window.
    setFixedSize(329, 80);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);

    auto* text =
        new QLabel(tr("Документ был изменён, все данные будут утеряны. Сохранить документ?"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(12);
    f.setBold(true);
    f.setItalic(true);
    text->setFont(f);

    auto makeButton = [this](const QString& name, const QString& caption, int answer) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFixedSize(90, 22);
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return b;
    };
    QPushButton* yes = makeButton(QStringLiteral("Button1"), tr("Да"), Yes);
    m_yes = yes;
    QFont bold = yes->font();
    bold.setBold(true);
    yes->setFont(bold);
    yes->setDefault(true);
    QPushButton* no = makeButton(QStringLiteral("Button2"), tr("Нет"), No);
    QPushButton* cancel = makeButton(QStringLiteral("Button3"), tr("Отмена"), Cancel);
    twcolors::setTextColour(*cancel, twcolors::kRedText);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
}

void ConfirmWindow::showEvent(QShowEvent* event) {
    // Enter answers the bold "Да" at every showing, whichever button was pressed last time.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == m_yes);
    // Focus has to move as well: an auto-default button that holds it would become the default
    // again.
    m_yes->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}
