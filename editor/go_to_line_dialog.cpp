#include "editor/go_to_line_dialog.h"

#include "core/program_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

// Any typed line number is taken; the range clamps it when the value is read, so "5" in a
// three-line document goes to line 3 instead of being refused keystroke by keystroke.
class LineSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override {
        const QString digits = input.trimmed();
        if (digits.isEmpty())
            return QValidator::Intermediate;
        bool ok = false;
        digits.toInt(&ok);
        if (ok && !digits.startsWith(QLatin1Char('-')) && !digits.startsWith(QLatin1Char('+')))
            return QValidator::Acceptable;
        return QSpinBox::validate(input, pos);
    }
    int valueFromText(const QString& text) const override {
        bool ok = false;
        const int typed = text.trimmed().toInt(&ok);
        return ok ? std::clamp(typed, minimum(), maximum()) : QSpinBox::valueFromText(text);
    }
};

} // namespace

GoToLineDialog::GoToLineDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TGoToLine"));
    setWindowTitle(tr("Перейти к строке"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A light dialog like the program's others, so its red caption stays readable.
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);

    auto* label = new QLabel(tr("Введите строку к каторой следует перейти:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_spin = new LineSpinBox(this);
    m_spin->setObjectName(QStringLiteral("SpinEdit1"));
    m_spin->setRange(0, 0);
    m_spin->setAccelerated(true);
    label->setBuddy(m_spin);
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int v) { m_value = v; });

    auto* go = new QPushButton(tr("Перейти"), this);
    go->setObjectName(QStringLiteral("Button1"));
    QFont bold = go->font();
    bold.setBold(true);
    go->setFont(bold);
    go->setDefault(true);
    auto* cancel = new QPushButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setAutoDefault(false);
    twcolors::setTextColour(*cancel, twcolors::kRedText);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addWidget(m_spin);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

void GoToLineDialog::prepare(int lineCount) {
    const int maximum = std::max(lineCount, 1);
    // The range must not overwrite the kept value; it is clamped only when read.
    const QSignalBlocker blocker(m_spin);
    m_spin->setEnabled(lineCount > 1);
    m_spin->setRange(1, maximum);
    m_spin->setValue(std::clamp(m_value, 1, maximum));
    m_spin->selectAll();
    m_spin->setFocus();
}

void GoToLineDialog::accept() {
    // A number still being typed is taken as it stands.
    m_spin->interpretText();
    QDialog::accept();
}

int GoToLineDialog::value() const {
    if (m_spin->minimum() != m_spin->maximum())
        return std::clamp(m_value, m_spin->minimum(), m_spin->maximum());
    return m_value;
}
