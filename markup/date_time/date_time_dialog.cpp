/*
 * Lets the user pick a date or a time and inserts the matching text. Each showing reloads the
 * check box and sets both pickers to the current moment; a change in either picker recomputes both
 * texts, and the radio button decides which one is inserted. Both buttons store the check box
 * before they close the dialog, including the one that inserts nothing.
 */
#include "markup/date_time/date_time_dialog.h"

#include "core/program_colours.h"
#include "ui_date_time_dialog.h"

#include <QShowEvent>

TData::TData(const IniFile& ini, MarkupInserter inserter, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TData>()), m_ini(ini),
      m_inserter(std::move(inserter)) {
    m_ui->setupUi(this);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
    twcolors::setTextColour(*m_ui->SpeedButton2, twcolors::kRedText);
    setFixedSize(210, 131);
    m_ui->Date1->setDisplayFormat(date_time::shortDateFormat());
    m_ui->Time1->setDisplayFormat(date_time::longTimeFormat());
    m_ui->RadioButton1->setFocus();
    readAskSetting();

    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, &TData::RadioButton1Click);
    connect(m_ui->RadioButton3, &QRadioButton::clicked, this, &TData::RadioButton3Click);
    connect(m_ui->Date1, &QDateEdit::dateChanged, this, &TData::recompute);
    connect(m_ui->Time1, &QTimeEdit::timeChanged, this, &TData::recompute);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &TData::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &TData::SpeedButton2Click);
}

TData::~TData() = default;

void TData::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Resetting the pickers then would discard what the user had picked.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TData::readAskSetting() {
    m_ui->CheckBox1->setChecked(date_time::askSetting(m_ini));
}

void TData::FormShow() {
    readAskSetting();
    // One reading serves both pickers, so date and time belong together even around midnight.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    // Both pickers first, then the texts, so a picker's signal never sees the other half-set.
    const QSignalBlocker dateBlock(m_ui->Date1);
    const QSignalBlocker timeBlock(m_ui->Time1);
    m_ui->Date1->setDate(now.date());
    m_ui->Time1->setTime(now.time());
    // Called directly because the blockers silence the pickers' signals; without it the texts
    // would keep their earlier values.
    recompute();
}

void TData::recompute() {
    m_dateText = date_time::dateText(m_ui->Date1->date());
    m_timeText = date_time::timeText(m_ui->Time1->time());
}

// Connected to clicked, which setChecked does not emit, so checking the button from code would
// leave the pickers' enabled states as they were.
void TData::RadioButton1Click() {
    m_ui->Date1->setEnabled(true);
    m_ui->Time1->setEnabled(false);
}

void TData::RadioButton3Click() {
    m_ui->Date1->setEnabled(false);
    m_ui->Time1->setEnabled(true);
}

void TData::storeAskSetting() {
    // Without a callback from setStoreAskSetting the choice is not stored.
    if (m_store)
        m_store(m_ui->CheckBox1->isChecked());
}

void TData::SpeedButton1Click() {
    m_inserter.InsertFragment(m_ui->RadioButton1->isChecked() ? m_dateText : m_timeText);
    storeAskSetting();
    accept();
}

void TData::SpeedButton2Click() {
    storeAskSetting();
    reject();
}
