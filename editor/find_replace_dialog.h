#pragma once

#include "editor/text_search.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FindReplaceDialog;
}

// The modeless Find ("FindDialog1") and Replace ("ReplaceDialog1") windows: what to find, what to
// put in its place, match case, whole word and direction. The buttons only ask; the main editor
// does the searching.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Find, Replace };

    FindReplaceDialog(Mode mode, QWidget* parent);
    ~FindReplaceDialog() override;

    Mode mode() const { return m_mode; }
    SearchOptions options() const;
    void setFindText(const QString& text);

signals:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

private:
    void updateButtons();

    std::unique_ptr<Ui::FindReplaceDialog> m_ui;
    Mode m_mode;
};
