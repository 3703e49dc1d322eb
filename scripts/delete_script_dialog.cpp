/*
 * Asks for confirmation and reports the answer as the dialog's result: accepted or rejected. It
 * deletes nothing itself; that is left to the caller. The name label starts empty, so
 * setScriptName() should be called before each showing.
 */
#include "scripts/delete_script_dialog.h"

#include "scripts/script_dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDeleteScript::TDeleteScript(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("TDeleteScript"));
    setWindowTitle(tr("Удаление скрипта"));
    setFixedSize(300, 110);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label1"));
    // The name is arbitrary text. With the label's default automatic format, a name such as
    // "<b>x</b>" could be shown as markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    // Works on a copy of the label's font, so the family and size stay as they were.
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    auto* question = new QLabel(tr("Вы действительно хотите удалить этот скрипт?"), this);
    question->setObjectName(QStringLiteral("Label2"));
    question->setAlignment(Qt::AlignCenter);
    // The window's width is fixed, so a longer translation has to wrap.
    question->setWordWrap(true);

    QPushButton* remove = script_dialog::boldButton(tr("Удалить"), this);
    remove->setObjectName(QStringLiteral("SpeedButton1"));
    QPushButton* cancel = script_dialog::redButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    connect(remove, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_name);
    layout->addWidget(question, 1);
    layout->addLayout(buttons);
}

void TDeleteScript::setScriptName(const QString& name) {
    m_name->setText(name);
}
