#pragma once

#include <QDialog>

class QLabel;

// "Удаление скрипта": asks before a script and its code file go. Accepted on "Удалить".
class TDeleteScript : public QDialog {
    Q_OBJECT

public:
    explicit TDeleteScript(QWidget* parent = nullptr);

    void setScriptName(const QString& name);
    QLabel* nameLabel() const { return m_name; }

private:
    QLabel* m_name;
};
