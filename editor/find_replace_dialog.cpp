/*
 * Builds one dialog for both finding and replacing, with the replace widgets hidden in find mode.
 * It does no searching itself: button clicks leave as signals, and options() reads the current
 * field values whenever it is called.
 */
#include "editor/find_replace_dialog.h"

#include "ui_find_replace_dialog.h"

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FindReplaceDialog>()), m_mode(mode) {
    m_ui->setupUi(this);
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replace ? tr("Заменить") : tr("Найти"));
    setModal(false);
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->ReplaceLabel), static_cast<QWidget*>(m_ui->ReplaceWith),
          static_cast<QWidget*>(m_ui->ReplaceButton),
          static_cast<QWidget*>(m_ui->ReplaceAllButton)})
        w->setVisible(replace);
    // Enter runs Find next from either field; the other buttons act only when clicked.
    for (QPushButton* b : {m_ui->ReplaceButton, m_ui->ReplaceAllButton, m_ui->CloseButton})
        b->setAutoDefault(false);

    connect(m_ui->FindNextButton, &QPushButton::clicked, this,
            &FindReplaceDialog::findNextRequested);
    connect(m_ui->ReplaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
    connect(m_ui->ReplaceAllButton, &QPushButton::clicked, this,
            &FindReplaceDialog::replaceAllRequested);
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->FindWhat, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    // textChanged fires only on a change, so the state for the initial text has to be set by hand.
    updateButtons();
    adjustSize();
    // Must follow the hiding above, because Qt layouts leave hidden widgets out of the size hint.
    setFixedSize(sizeHint());
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
FindReplaceDialog::~FindReplaceDialog() = default;

SearchOptions FindReplaceDialog::options() const {
    SearchOptions o;
    o.text = m_ui->FindWhat->text();
    // Read in find mode too, although the field is hidden then.
    o.replacement = m_ui->ReplaceWith->text();
    o.matchCase = m_ui->MatchCase->isChecked();
    o.wholeWord = m_ui->WholeWord->isChecked();
    o.down = m_ui->DirectionDown->isChecked();
    return o;
}

void FindReplaceDialog::setFindText(const QString& text) {
    // A changed text emits textChanged, which runs updateButtons().
    m_ui->FindWhat->setText(text);
}

// The text is not trimmed, so a single space enables the buttons.
void FindReplaceDialog::updateButtons() {
    // Nothing to find: nothing to press.
    const bool any = !m_ui->FindWhat->text().isEmpty();
    m_ui->FindNextButton->setEnabled(any);
    m_ui->ReplaceButton->setEnabled(any);
    m_ui->ReplaceAllButton->setEnabled(any);
}
