#pragma once

#include "markup/history_file.h"
#include "markup/markup_inserter.h"

#include <QDialog>

#include <memory>

class CodeEditor;
class HighlightScheme;
class NameBoxWatcher;
class Prompter;
namespace Ui {
class TText1;
}

// "Вставка текста из файла": a text file chosen or typed, shown in an editable preview, then all
// of it or its selected part put in at the main editor's selection start or at the end of the
// document. Created once at start-up (the history is read then); the name, the preview and the
// options keep their state from one use to the next.
class TText1 : public QDialog {
    Q_OBJECT

public:
    // historyPath: Setting/Text.ini of the program folder; html: the preview's scheme.
    TText1(const QString& historyPath, MarkupInserter inserter, HighlightScheme* html,
           Prompter& prompter, QWidget* parent = nullptr);
    ~TText1() override;

    // The browse button's filters, in dialog order (the labels show their own patterns).
    static QStringList chooserFilters();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    // Reads the file as documents are read into the preview (caret at the start); a failure is
    // reported naming the file and leaves the preview as it was.
    bool loadPreview(const QString& path);
    void ComboBox1Change(const QString& name);
    void SpeedButton1Click();
    void AdvMemo1SelectionChange();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void showWhatAll();

    std::unique_ptr<Ui::TText1> m_ui;
    HistoryFile m_history;
    MarkupInserter m_inserter;
    Prompter& m_prompter;
    NameBoxWatcher* m_watcher = nullptr;
};
