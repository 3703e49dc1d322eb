#pragma once

#include <QSpinBox>

// A number field the user may also leave empty: its text then stays empty (rather than going
// back to the last number when it loses the focus) and its value stays the last number.
class BlankableSpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    bool isBlank() const { return m_blank; }
    // A number set by the program fills the field again.
    void setNumber(int value);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void stepBy(int steps) override;

private:
    mutable bool m_blank = false;
};
