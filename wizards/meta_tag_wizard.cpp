/*
 * Collects a page's title and meta tag values and inserts them as one fragment into the target
 * document. The insert button passes the result of fragment() to the editor and closes the dialog.
 * The charset comes from m_encodingEntry, not from the text in the box, so the box's two
 * connections must keep that number current.
 */
#include "wizards/meta_tag_wizard.h"

#include "wizards/wizard_buttons.h"
#include "wizards/wizard_insertion.h"

#include "ui_meta_tag_wizard.h"

#include <QLineEdit>

TForm5::TForm5(WizardTarget target, std::function<QString()> userName, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TForm5>()), m_target(target),
      m_userName(std::move(userName)) {
    m_ui->setupUi(this);
    setWindowTitle(tr("Мастер создания мета-тега"));
    styleWizardButtons(*m_ui->Button1, *m_ui->Button2);
    m_ui->Edit1->setText(QStringLiteral("Name"));
    m_ui->ComboBox1->addItems(wizard_fragments::encodingEntries());
    // No entry is chosen at first: m_encodingEntry stays -1, for which charsetOf() gives the same
    // Windows-1251 as the text set below.
    m_ui->ComboBox1->setCurrentIndex(-1);
    m_ui->ComboBox1->setEditText(QStringLiteral("Windows-1251"));
    // A reply address of nobody's.
    m_ui->Edit3->setText(QStringLiteral("user@example.com"));

    // Picking the second entry stores 1, which gives koi8-r; typing afterwards stores -1, which
    // gives Windows-1251 again.
    connect(m_ui->ComboBox1, &QComboBox::activated, this,
            [this](int index) { m_encodingEntry = index; });
    // Typed text is not an entry of the list, whatever it reads.
    connect(m_ui->ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            [this] { m_encodingEntry = -1; });
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TForm5::~TForm5() = default;

void TForm5::FormShow() {
    // Without a name source the author field keeps its text.
    if (m_userName)
        m_ui->Edit2->setText(m_userName());
}

QString TForm5::fragment() const {
    return wizard_fragments::metaTagFragment({.title = m_ui->Edit1->text(),
                                              .encodingEntry = m_encodingEntry,
                                              .author = m_ui->Edit2->text(),
                                              .mail = m_ui->Edit3->text(),
                                              .description = m_ui->Edit4->text(),
                                              .keywords = m_ui->Edit5->text()});
}

void TForm5::Button1Click() {
    insertBeforeSelectionStart(m_target.editor, m_target.document, fragment());
    accept();
}
