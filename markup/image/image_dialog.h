#pragma once

#include "markup/history_file.h"
#include "markup/markup_inserter.h"

#include <QDialog>
#include <QSize>

#include <memory>

class NameBoxWatcher;
class Prompter;
namespace Ui {
class TImage1;
}

// "Вставка изображения": a picture file chosen or typed, previewed and measured, then its image
// tag put in before the main editor's selection. Created once at start-up (the history is read
// then) and reused: every field keeps its value from one use to the next.
class TImage1 : public QDialog {
    Q_OBJECT

public:
    // historyPath: Setting/Picture.ini of the program folder.
    TImage1(const QString& historyPath, MarkupInserter inserter, Prompter& prompter,
            QWidget* parent = nullptr);
    ~TImage1() override;

    // The picture's own size as last loaded (empty before any).
    QSize pictureSize() const { return m_pictureSize; }
    // The tag "Выбрать" would insert now.
    QString tag() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    // Loads the file into the preview and the size fields; a failure is reported naming the
    // file and changes nothing.
    bool loadPicture(const QString& path);
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    QStringList historyNames() const;

    std::unique_ptr<Ui::TImage1> m_ui;
    HistoryFile m_history;
    MarkupInserter m_inserter;
    Prompter& m_prompter;
    NameBoxWatcher* m_watcher = nullptr;
    QSize m_pictureSize;
};
