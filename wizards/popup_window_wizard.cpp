/*
 * Builds a link that opens a new window and inserts it into the target document. The constructor
 * sets starting values, fragment() gathers the fields and check boxes into one struct and has it
 * turned into HTML, and the insert button hands that text to the editor. Closing comes last, after
 * the insertion.
 */
#include "wizards/popup_window_wizard.h"

#include "wizards/wizard_buttons.h"

#include "wizards/wizard_fragments.h"
#include "wizards/wizard_insertion.h"

#include "ui_popup_window_wizard.h"

TForm4::TForm4(WizardTarget target, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TForm4>()), m_target(target) {
    m_ui->setupUi(this);
    setWindowTitle(tr("Мастер создания нового окна"));
    styleWizardButtons(*m_ui->Button1, *m_ui->Button2);
    m_ui->Edit1->setText(QStringLiteral("http://"));
    m_ui->Edit2->setText(QStringLiteral("600"));
    m_ui->Edit3->setText(QStringLiteral("400"));
    m_ui->Edit4->setText(QStringLiteral("Name"));
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TForm4::~TForm4() = default;

QString TForm4::fragment() const {
    wizard_fragments::PopupWindow p{.url = m_ui->Edit1->text(),
                                    .width = m_ui->Edit2->text(),
                                    .height = m_ui->Edit3->text(),
                                    .name = m_ui->Edit4->text()};
    // The order matters: popupWindowFragment() names the features by position, so CheckBox1 sets
    // Toolbar, CheckBox2 Location and CheckBox7 Resizable.
    const QCheckBox* boxes[] = {m_ui->CheckBox1, m_ui->CheckBox2, m_ui->CheckBox3, m_ui->CheckBox4,
                                m_ui->CheckBox5, m_ui->CheckBox6, m_ui->CheckBox7};
    for (int i = 0; i < 7; ++i)
        p.features[i] = boxes[i]->isChecked();
    return wizard_fragments::popupWindowFragment(p);
}

void TForm4::Button1Click() {
    insertBeforeSelectionStart(m_target.editor, m_target.document, fragment());
    accept();
}
