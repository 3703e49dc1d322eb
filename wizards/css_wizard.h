#pragma once

#include "core/program_folder.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>

class ColourListBox;
class CssPreview;
class QLineEdit;
class HighlightScheme;
class Prompter;
namespace Ui {
class TCreateCSS;
}

// "Мастер создания CSS стиля": a small style sheet for body text, table cells and links, shown
// as rules and as a sample page styled by them, saved where the user chooses. Works in
// Setting/CreateCSS (style.css rewritten after every change, show.html only read); never touches
// the document. Created once; the values are kept between showings.
class TCreateCSS : public QDialog {
    Q_OBJECT

public:
    TCreateCSS(ProgramFolder folder, Prompter& prompter, HighlightScheme* cssScheme,
               QWidget* parent = nullptr);
    ~TCreateCSS() override;

    // The work of each showing (the command calls it before showing the dialog): the colour
    // edits from their boxes, the preview's engine on the first showing, one regeneration.
    void FormShow();
    // The rules as last generated.
    QStringList rules() const { return m_rules; }
    CssPreview& preview() const { return *m_preview; }

private:
    // Each colour edit with the box that sets it.
    std::array<std::pair<QLineEdit*, ColourListBox*>, 4> colourPairs() const;
    void regenerate();
    void refreshColourEdits();
    void Button1Click();

    std::unique_ptr<Ui::TCreateCSS> m_ui;
    ProgramFolder m_folder;
    Prompter& m_prompter;
    CssPreview* m_preview;
    QStringList m_rules;
    bool m_shown = false;           // regeneration waits for the first showing
    bool m_styleErrorShown = false; // one message about style.css per showing
};
