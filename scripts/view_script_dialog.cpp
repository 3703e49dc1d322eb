/*
 * A dialog that shows one script in an editable editor and hands the edited text to a callback
 * given at construction. showScript replaces the heading and the code each time; the insert button
 * then passes the text on, empties the editor and accepts. Cancelling only rejects, so the text
 * stays until the next showScript.
 */
#include "scripts/view_script_dialog.h"

#include "scripts/script_dialog_look.h"

#include "core/program_colours.h"
#include "editor/code_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm3::TForm3(HighlightScheme* js, InsertCode insert, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_insert(std::move(insert)) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(tr("Прасмотр кода"));
    resize(420, 360);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    // A script name that looks like markup, such as <b>x</b>, is shown literally.
    m_heading->setTextFormat(Qt::PlainText);
    QFont f = m_heading->font();
    f.setPixelSize(18);
    f.setItalic(true);
    m_heading->setFont(f);
    twcolors::setTextColour(*m_heading, QColor(0, 0, 128)); // navy

    m_code = new CodeEditor(this);
    m_code->setObjectName(QStringLiteral("AdvMemo1"));
    script_dialog::setUpCodeEditor(*m_code, js);
    m_code->viewport()->setCursor(Qt::IBeamCursor);

    QPushButton* insertButton = script_dialog::boldButton(tr("Встьвить в основной код"), this);
    insertButton->setObjectName(QStringLiteral("SpeedButton1"));
    QPushButton* cancel = script_dialog::redButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    // Enter belongs to the code editor here; the buttons are clicked.
    insertButton->setDefault(false);
    connect(insertButton, &QPushButton::clicked, this, &TForm3::SpeedButton1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(insertButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_heading);
    // The stretch of 1 gives the editor all the spare height when the dialog grows.
    layout->addWidget(m_code, 1);
    layout->addLayout(buttons);
}

void TForm3::showScript(const QString& name, const QByteArray& code) {
    m_heading->setText(name);
    m_code->loadLines(code);
    m_code->clearUndoHistory(); // undo never goes back to the previous script
    m_code->selectAll();
    m_code->setFocus();
}

// The callback runs first, while the editor still holds the text, and accept comes last. An empty
// m_insert would throw std::bad_function_call here.
void TForm3::SpeedButton1Click() {
    m_insert(m_code->editorText());
    m_code->clearLines();
    m_code->clearUndoHistory();
    accept();
}
