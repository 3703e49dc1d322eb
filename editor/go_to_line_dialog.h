#pragma once

#include <QDialog>

class QSpinBox;

// "TGoToLine": asks for a line number. The caller prepares it with the document's line count,
// shows it through the Prompter and, on Accepted, moves the caret to line value() - 1.
class GoToLineDialog : public QDialog {
    Q_OBJECT

public:
    explicit GoToLineDialog(QWidget* parent = nullptr);

    // Before each showing: the field is enabled only for more than one line; its range is
    // 1..lineCount. The last value is kept (0 the first time).
    void prepare(int lineCount);
    // The value, clamped into the range whenever the range holds more than one number.
    int value() const;

    QSpinBox* spinBox() const { return m_spin; }

public slots:
    void accept() override;

private:
    QSpinBox* m_spin = nullptr;
    int m_value = 0; // as the user left it; QSpinBox alone would clamp it on every new range
};
