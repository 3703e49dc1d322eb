#pragma once

#include "editor/options/named_colours.h"

#include <QDialog>

#include <functional>
#include <memory>

class CodeEditor;
class HighlightSchemes;
class IniFile;
class QCheckBox;
class QComboBox;
struct Options;
namespace Ui {
class TOption;
}

// What the options dialog works on; the main window lends it for the whole run.
struct OptionContext {
    IniFile& ini;
    Options& options;                        // the live store, kept in step with the controls
    HighlightSchemes& schemes;               // the main window's own scheme objects
    std::function<QString()> saveDialogPath; // written as "FileName"
    std::function<void(const Options&)> applyToProgram; // step 3 of ApplyOptions
    std::function<void()> editTags;                     // "Редактировать теги"
};

// "Праметры...": created once at start, it reads the options into its controls (and the live
// store), and from then on every control change reaches the live store at once. Setting.ini is
// written only by ApplyOptions ("Применить", "OK", every showing).
class TOption : public QDialog {
    Q_OBJECT

public:
    explicit TOption(OptionContext context, QWidget* parent = nullptr);
    ~TOption() override;

    // ApplyOptions: writes every key and the twenty colours, applies the options to the running
    // program, reads the colours back and disables "Применить".
    void applyOptions();
    // The steps of every opening, run just before the dialog is shown.
    void prepareShowing();

    // For the date/time dialog and the tips window, which mirror their check box here (then run
    // applyOptions themselves).
    void setAskDateTime(bool ask);
    void setShowTipsAtStart(bool show);

    CodeEditor* sample(int scheme) const;
    const QList<NamedColour>& colourList() const { return m_colours; }

signals:
    // A colour page's sample was redrawn (scheme index in HighlightSchemes order).
    void sampleRedrawn(int scheme);

private:
    struct Check {
        QCheckBox* box;
        bool Options::*value; // nullptr: NumberLines, kept as an integer
    };
    struct ColourPage {
        QComboBox* elements;
        QComboBox* colours;
        CodeEditor* sample;
    };

    void readControls();
    void connectControls();
    void setUpColourPage(int index);
    void elementChosen(int page);
    void colourChosen(int page, int entry);
    void showColourOf(int page);
    void redrawSample(int page);
    void nodeSelected();
    void enableApply() const;
    void syncView();

    std::unique_ptr<Ui::TOption> m_ui;
    OptionContext m_ctx;
    QList<Check> m_checks;
    QList<ColourPage> m_pages;
    QList<NamedColour> m_colours;
};
