/*
 * Fills three labels of a tool dialog from the editor's length and line count and from a callback
 * at each show event; the text getters read the labels back, so they give the figures of the last
 * showing.
 */
#include "editor/statistics_window.h"

#include "core/program_colours.h"
#include "editor/code_editor.h"
#include "editor/text_tools.h"
#include "ui_statistics_window.h"

TStatystic::TStatystic(CodeEditor& editor, std::function<QString()> sizeText, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TStatystic>()), m_editor(&editor),
      m_sizeText(std::move(sizeText)) {
    m_ui->setupUi(this);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
    twcolors::setTextColour(*m_ui->SpeedButton1, twcolors::kRedText);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
}

TStatystic::~TStatystic() = default;

QString TStatystic::charactersText() const {
    return m_ui->Characters->text();
}

QString TStatystic::linesText() const {
    return m_ui->Lines->text();
}

QString TStatystic::sizeText() const {
    return m_ui->Size->text();
}

void TStatystic::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TStatystic::FormShow() {
    // Two characters per line are taken off for the line breaks: length 16 with 3 lines gives 16 -
    // 2 * 3 = 10 characters.
    const text_tools::Statistics s =
        text_tools::statistics(m_editor->editorTextLength(), m_editor->lineCount());
    m_ui->Characters->setText(QString::number(s.characters));
    m_ui->Lines->setText(QString::number(s.lines));
    // An empty std::function would throw when called, so without one the size stays blank.
    m_ui->Size->setText(m_sizeText ? m_sizeText() : QString());
}
