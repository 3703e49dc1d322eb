/*
 * Shows a small form for a script's name and code and passes both to the m_add callback. The
 * constructor builds the form, and SpeedButton1Click() reads it, calls m_add and clears the fields
 * only when that succeeds. The typed text lives in the two widgets, so it lasts between showings
 * as long as the dialog object does.
 */
#include "scripts/add_script_dialog.h"

#include "scripts/script_dialog_look.h"

#include "editor/code_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// `add` must hold a callable, because it is called without a check.
TForm2::TForm2(HighlightScheme* js, AddScript add, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_add(std::move(add)) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(tr("Добавление скрипта"));
    resize(420, 360);
    setMinimumSize(260, 200);

    auto* nameLabel = new QLabel(tr("Название скрипта:"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    nameLabel->setBuddy(m_name);
    auto* codeLabel = new QLabel(tr("Код скрипта:"), this);
    codeLabel->setObjectName(QStringLiteral("Label2"));
    m_code = new CodeEditor(this);
    m_code->setObjectName(QStringLiteral("AdvMemo1"));
    script_dialog::setUpCodeEditor(*m_code, js);
    codeLabel->setBuddy(m_code);

    QPushButton* addButton = script_dialog::boldButton(tr("Добавить"), this);
    addButton->setObjectName(QStringLiteral("SpeedButton1"));
    QPushButton* cancel = script_dialog::redButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    connect(addButton, &QPushButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(addButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(codeLabel);
    layout->addWidget(m_code, 1);
    layout->addLayout(buttons);
    m_name->setFocus();
}

void TForm2::SpeedButton1Click() {
    const QString name = m_name->text();
    // An empty name is ignored without a message. The name is not trimmed, so one made of spaces
    // is passed on.
    if (name.isEmpty())
        return;
    if (!m_add(name, m_code->saveLines()))
        return; // the dialog stays open with what was typed
    // Reached only after a successful add. The undo history goes too, so Undo in the next showing
    // cannot bring this script back.
    m_name->clear();
    m_code->clearLines();
    m_code->clearUndoHistory();
    accept();
}
