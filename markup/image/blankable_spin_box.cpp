#include "markup/image/blankable_spin_box.h"

#include <QLineEdit>

void BlankableSpinBox::setNumber(int value) {
    m_blank = false;
    setValue(value);
    // Redraw the number even when the value was already this one.
    lineEdit()->setText(textFromValue(this->value()));
}

QValidator::State BlankableSpinBox::validate(QString& input, int& pos) const {
    if (input.isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

int BlankableSpinBox::valueFromText(const QString& text) const {
    // QSpinBox reads the text back through here whenever it takes it in.
    m_blank = text.isEmpty();
    return m_blank ? value() : QSpinBox::valueFromText(text);
}

QString BlankableSpinBox::textFromValue(int value) const {
    return m_blank ? QString() : QSpinBox::textFromValue(value);
}

void BlankableSpinBox::stepBy(int steps) {
    m_blank = false;
    QSpinBox::stepBy(steps);
}
