#pragma once

#include "app/commands.h"
#include "app/program_windows.h"
#include "core/document_state.h"
#include "core/ini_file.h"
#include "core/options.h"
#include "core/program_folder.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

#include <memory>

struct Features;
class CodeEditor;
class HighlightSchemes;
class HintController;
class MainEditorController;
class Prompter;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QListWidget;

// The main window: the shell around the one document. It owns the editor, side panel, menus,
// tool bars, status bar, the auto-save timer, the document state and the command objects; the
// commands' effects are registered by their own modules.
class TMAIN : public QMainWindow {
    Q_OBJECT

public:
    TMAIN(ProgramFolder folder, Prompter& prompter);
    ~TMAIN() override;

    // Creation work in its order: splash, geometry, notebook, script tree, panels, hints,
    // colours, help command, the command-line file, scheme, panel 0, journal.
    void FormCreate(const QString& commandLineFile);
    // The feature objects the wiring made for this window (see wireFeatures), kept for its
    // lifetime.
    void setFeatures(std::unique_ptr<Features> features);
    const Features& features() const { return *m_features; }
    // Every other window, once, hidden, in the order of windowSlots (see programWindowSlots):
    // now, or once the main window has been painted for the first time (a window asked for
    // before that is created then, with those before it).
    enum class WindowTiming { Now, AfterFirstPaint };
    void createWindows(const QList<ProgramWindows::Slot>& windowSlots,
                       WindowTiming timing = WindowTiming::Now);
    // The missing-file window's creation work: reopens the file open at the last exit.
    void reopenLastFile();

    const ProgramFolder& folder() const { return m_folder; }
    IniFile& ini() { return m_ini; }
    Prompter& prompter() { return m_prompter; }
    Options& options() { return m_options; }
    DocumentState& document() { return m_document; }
    CommandRegistry& commands() { return *m_commands; }
    ProgramWindows& windows() { return m_windows; }
    CodeEditor* editor() const { return m_editor; }
    QTextEdit* notebook() const { return m_notebook; }
    QTreeWidget* scriptTree() const { return m_tree; }
    QListWidget* journalList() const { return m_journal; }
    QTimer* autoSaveTimer() const { return m_timer1; }
    QTimer* missingFileTimer() const { return m_missingFileTimer; }
    HintController* hints() const { return m_hints; }
    MainEditorController* mainEditor() const { return m_mainEditor; }
    QLabel* statusPanel(int index) const { return m_panels.value(index); }

    // Status panel 0: the document's name; width in pixels (-1 = 7 px per character).
    void setDocumentFileName(const QString& name, int width = -1);
    // The five highlighting schemes, owned here for the whole run; the options dialog's samples
    // use the same objects.
    HighlightSchemes& schemes() const { return *m_schemes; }

    // Loads a file into the editor and binds the document to it; a read failure is reported
    // naming the file and leaves the document as it was.
    bool loadAndBind(const QString& path);

    // No Qt tool-bar menu: the bars change only through their commands.
    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildSidePanel();
    void buildStatusBar();
    void registerShellCommands();
    void showSplashIfWanted();
    void readGeometry();
    void loadNotebook();
    void loadScriptTree();
    void readPanelSettings();
    void showMissingFileWindow();
    void writeSettingsAtExit();
    void saveNotebook();
    void reportWriteFailure(const QString& path, const QString& reason);
    bool escapeQuits(QWidget* receiver) const;

    ProgramFolder m_folder;
    Prompter& m_prompter;
    IniFile m_ini;
    Options m_options;
    DocumentState m_document;
    ProgramWindows m_windows;
    std::unique_ptr<HighlightSchemes> m_schemes;
    std::unique_ptr<Features> m_features;
    CommandRegistry* m_commands = nullptr;
    HintController* m_hints = nullptr;
    MainEditorController* m_mainEditor = nullptr;

    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar1 = nullptr;
    QToolBar* m_toolBar2 = nullptr;
    QWidget* m_panel1 = nullptr;
    QTabWidget* m_pageControl = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTextEdit* m_notebook = nullptr;
    CodeEditor* m_editor = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QList<QLabel*> m_panels;
    QListWidget* m_journal = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_missingFileTimer = nullptr;

    QString m_commandLineFile;
    bool m_commandLineLoaded = false;
    QPointer<QWindow> m_lastFocusWindow;
    bool m_closing = false;
    bool m_createWindowsOnPaint = false;
};
