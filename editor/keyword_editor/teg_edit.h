#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class Prompter;
class QTimer;
class QTreeWidgetItem;
namespace Ui {
class TTEGEdit;
}

// "Редактор тегов": the word groups of a highlighting scheme (tree file Setting/<scheme>.dat)
// and the words of one group (word file Setting/<scheme>/<caption>.ini). Created once; closing
// only hides it, so everything it holds is there again at the next opening.
class TTEGEdit : public QDialog {
    Q_OBJECT

public:
    // settingFolder: the program's Setting folder.
    TTEGEdit(QString settingFolder, Prompter& prompter, QWidget* parent = nullptr);
    ~TTEGEdit() override;

    // "Применить": the text box saved to the selected group's word file; false when nothing was
    // saved (no group selected, or the write failed).
    bool apply();

private:
    void ComboBox1Change(const QString& scheme);
    void TreeView1Change();
    void Memo1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    void setSchemeProblem(const QString& scheme, std::function<void()> report);
    void reportSchemeProblem();
    QTreeWidgetItem* selectedNode() const;
    void invalidName(const QString& fileName);

    std::unique_ptr<Ui::TTEGEdit> m_ui;
    QString m_settingFolder;
    Prompter& m_prompter;
    QTimer* m_reportTimer = nullptr;
    QString m_pendingScheme;
    std::function<void()> m_pendingReport; // what went wrong with the name last tried
    QString m_reportedScheme;              // told already; not again until the name changes
};
