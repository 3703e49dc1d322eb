/*
 * Carries the main window through its life. The constructor builds the bars, side panel, editor
 * and status bar around one CommandRegistry; setFeatures must follow before FormCreate, which
 * reads the settings, notebook, scripts and a command-line file if there is one. After that,
 * createWindows supplies the other windows at once or marks them for the first paint. The
 * document's name, paths and modified flag are kept in m_document, shared with the editor
 * controller, and closeEvent consults it before writing settings and notebook. An application-wide
 * event filter handles Esc and the first paint.
 */
#include "app/tmain.h"

#include "app/command_icons.h"
#include "app/confirm_window.h"
#include "app/features.h"
#include "app/frame_fit.h"
#include "app/hint_controller.h"
#include "app/not_file_window.h"
#include "app/progress_window.h"
#include "app/splash_form.h"
#include "app/window_placement.h"
#include "app/window_title.h"
#include "core/options.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "documents/document_operations.h"
#include "documents/documents_controller.h"
#include "editor/code_editor.h"
#include "editor/edit_commands.h"
#include "editor/go_to_line_dialog.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/main_editor.h"
#include "editor/paste_guard.h"
#include "scripts/notebook_io.h"
#include "scripts/script_tree.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString kMain = QStringLiteral("MAIN");
const QString kSize = QStringLiteral("SIZE");
const QString kRaznoe = QStringLiteral("RAZNOE");

// A function and not a constant, since the translators are installed only after main has created
// the application, later than namespace-scope constants are set.
QString untitledHtml() {
    return QCoreApplication::translate("TMAIN", "Безымянный.html");
}

} // namespace

// m_ini takes its path from m_folder, not from the moved-from parameter, so m_folder has to be
// declared before m_ini in the class.
TMAIN::TMAIN(ProgramFolder folder, Prompter& prompter)
    : QMainWindow(nullptr), m_folder(std::move(folder)), m_prompter(prompter),
      m_ini(m_folder.file(QStringLiteral("Setting.ini"))),
      m_schemes(std::make_unique<HighlightSchemes>()) {
    setObjectName(QStringLiteral("TMAIN"));
    new FrameFitter(*this);
    new WindowTitleKeeper(
        *this, [this] { return m_document.documentFileName; },
        [this] { return m_document.documentModified.isSet(); });
    setMinimumSize(400, 200);
    twcolors::setFixedBackground(*this, twcolors::kMainBackground);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    m_ini.setWriteFailureHandler(
        [this](const QString& path, const QString& reason) { reportWriteFailure(path, reason); });

    // The registry comes first because the menus and bars take their actions from it, and the
    // shell commands come last because their handlers capture the bars that buildLayout makes.
    m_commands = new CommandRegistry(this);
    buildLayout();
    registerShellCommands();
    // The main editor's behaviour and its editing commands.
    QList<QKeySequence> commandKeys;
    // Gathers every shortcut, as one action may have several, and passes them to the editor
    // controller as windowShortcuts. A shortcut given to a command after this loop is not in that
    // list.
    for (const QAction* a : m_commands->actions())
        commandKeys += a->shortcuts();
    m_mainEditor = new MainEditorController(
        {.editor = *m_editor,
         .document = m_document,
         .prompter = m_prompter,
         .programFolder = m_folder.dir(),
         .sizePanel = m_panels[1],
         .positionPanel = m_panels[2],
         .setDocumentFileName =
             [this](const QString& name) { setDocumentFileName(name, m_panels[0]->width()); },
         .runCommand = [this](CommandId id) { m_commands->run(id); },
         .goToLineWindow =
             [this] {
                 // Looked up at each call, so the window need not exist yet: with deferred
                 // creation the look-up makes it and those before it. The result is null if the
                 // type does not match, or if it is not made yet while other windows are being
                 // created.
                 return qobject_cast<GoToLineDialog*>(
                     m_windows.window(QStringLiteral("TGoToLine")));
             },
         .windowShortcuts = commandKeys},
        this);
    for (const EditCommand& command : editCommands(*m_mainEditor))
        m_commands->setHandler(command.id, command.run);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(60000);
    // Its tick is the recovery wiring's: it saves only a modified document bound to a file.

    m_missingFileTimer = new QTimer(this);
    m_missingFileTimer->setObjectName(QStringLiteral("Timer2"));
    m_missingFileTimer->setSingleShot(true);
    m_missingFileTimer->setInterval(1000);
    connect(m_missingFileTimer, &QTimer::timeout, this, &TMAIN::showMissingFileWindow);

    m_hints = new HintController(this);
    // Key preview: the window sees Esc before whichever of its controls has the focus.
    qApp->installEventFilter(this);
    // When one of our dialogs closes, the keys go back to the control they came from (the
    // script list after its own dialogs), or to the document when that control is gone.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        // The previous window is noted before any return, so the record stays right. Going from a
        // dialog to another program gives null in between, so coming back to the main window from
        // there finds no previous window and leaves the focus alone.
        QWindow* before = m_lastFocusWindow;
        m_lastFocusWindow = now;
        if (!now || now != windowHandle() || !before || before == now)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == before && qobject_cast<QDialog*>(w)) {
                // focusWidget() is the child this window remembers, not the application's current
                // focus. The Qt::TabFocus bit is set in StrongFocus and WheelFocus but not in
                // ClickFocus or NoFocus, so a control that Tab cannot reach yields to the editor.
                QWidget* back = focusWidget();
                const bool usable = back && back != this && back->isVisible() &&
                                    back->isEnabled() && (back->focusPolicy() & Qt::TabFocus);
                (usable ? back : m_editor)->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
        }
    });
}

TMAIN::~TMAIN() {
    // The members and child widgets are destroyed after this body; an event sent meanwhile must
    // not come back into eventFilter, which uses them.
    qApp->removeEventFilter(this);
}

void TMAIN::buildLayout() {
    // Menu bar with the 2 px bevel line under it.
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_menuBar = new QMenuBar(top);
    m_menuBar->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    m_menuBar->setFixedHeight(24);
    QFont menuFont(QStringLiteral("Tahoma"));
    menuFont.setPixelSize(11);
    m_menuBar->setFont(menuFont);
    auto* bevel = new QFrame(top);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    topLayout->addWidget(m_menuBar);
    topLayout->addWidget(bevel);
    // The bar sits inside this widget together with the bevel, so QMainWindow does not know it as
    // its menu bar: use m_menuBar, as menuBar() would put a new empty one in its place.
    setMenuWidget(top);
    buildMainMenu(m_menuBar, *m_commands);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, true);

    // The tool-bar area: the main bar above the two-row formatting bar.
    m_toolBar1 = new QToolBar(tr("Панель инструментов"), this);
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setMinimumHeight(24);
    fillMainToolBar(m_toolBar1, *m_commands);
    addToolBar(Qt::TopToolBarArea, m_toolBar1);
    addToolBarBreak(Qt::TopToolBarArea);
    m_toolBar2 = new QToolBar(tr("Панель форматирования"), this);
    m_toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar2->setMinimumHeight(56);
    fillFormatToolBar(m_toolBar2, *m_commands);
    addToolBar(Qt::TopToolBarArea, m_toolBar2);
    // Fixed bands: shown and hidden only through their commands, never dragged or floated.
    for (QToolBar* bar : {m_toolBar1, m_toolBar2}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
    }

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_panel1 = buildSidePanel();
    row->addWidget(m_panel1);
    m_editor = new CodeEditor(central);
    m_editor->setObjectName(QStringLiteral("AdvMemo1"));
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* editorMenu = buildEditorMenu(this, *m_commands);
    editorMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this, editorMenu](const QPoint& pos) {
                // The position arrives in viewport coordinates, as is usual for scroll areas,
                // hence the viewport's mapToGlobal. popup() returns at once, unlike exec().
                editorMenu->popup(m_editor->viewport()->mapToGlobal(pos));
            });
    row->addWidget(m_editor, 1);
    setCentralWidget(central);

    buildStatusBar();

    m_journal = new QListWidget(this);
    m_journal->setObjectName(QStringLiteral("ListBox1"));
    m_journal->hide();
}

// Builds the panel with the scripts page at index 0 and the notebook at index 1. readPanelSettings
// and writeSettingsAtExit restore and store the page by these indices, so the order of the two
// addTab calls must stay.
QWidget* TMAIN::buildSidePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(210);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pageControl = new QTabWidget(panel);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pageControl);

    const QColor bg = twcolors::kMainBackground;

    // Scripts tab.
    auto* scripts = new QWidget;
    scripts->setObjectName(QStringLiteral("TabSheet1"));
    auto* sLayout = new QVBoxLayout(scripts);
    sLayout->setContentsMargins(0, 8, 0, 0);
    auto* sBox = new QGroupBox(tr("Коллекция скриптов"), scripts);
    sBox->setObjectName(QStringLiteral("GroupBox1"));
    auto* sBoxLayout = new QVBoxLayout(sBox);
    sBoxLayout->setContentsMargins(10, 4, 10, 0);
    sBoxLayout->setSpacing(0);
    m_tree = new QTreeWidget(sBox);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette tp = m_tree->palette();
    tp.setColor(QPalette::Base, bg);
    m_tree->setPalette(tp);
    twcolors::setTextColour(*m_tree, twcolors::kGreyText);
    QFont treeFont(QStringLiteral("Arial"));
    treeFont.setPixelSize(9);
    treeFont.setItalic(true);
    m_tree->setFont(treeFont);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* treeMenu = buildScriptTreeMenu(this, *m_commands);
    treeMenu->setObjectName(QStringLiteral("PopupMenu3"));
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this, treeMenu](const QPoint& p) {
        treeMenu->popup(m_tree->viewport()->mapToGlobal(p));
    });
    sBoxLayout->addWidget(m_tree, 1);
    auto* strip = new QWidget(sBox);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFixedHeight(26);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 2, 0, 2);
    stripLayout->setSpacing(2);
    // setDefaultAction takes icon, tool-tip, enabled state and click from the command, so the
    // buttons need no connections of their own. As a click gives them no focus, the keys stay with
    // the control that had them.
    auto addButton = [&](CommandId id, const char* name) {
        auto* b = new QToolButton(strip);
        b->setObjectName(QLatin1String(name));
        b->setDefaultAction(m_commands->action(id));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(22, 22);
        stripLayout->addWidget(b);
    };
    addButton(CommandId::AddScript, "SpeedButton1");
    addButton(CommandId::DeleteScript, "SpeedButton2");
    stripLayout->addStretch(1);
    addButton(CommandId::ScriptUp, "SpeedButton3");
    addButton(CommandId::ScriptDown, "SpeedButton4");
    sBoxLayout->addWidget(strip);
    sLayout->addWidget(sBox, 1);
    m_pageControl->addTab(scripts, panelIcon(PanelIcon::ScriptsTab), QString());
    m_pageControl->setTabToolTip(0, tr("Коллекция скриптов"));

    // Notebook tab.
    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("TabSheet2"));
    auto* nLayout = new QVBoxLayout(notes);
    nLayout->setContentsMargins(0, 8, 0, 0);
    auto* nBox = new QGroupBox(tr("Записная книжка"), notes);
    nBox->setObjectName(QStringLiteral("GroupBox2"));
    auto* nBoxLayout = new QVBoxLayout(nBox);
    nBoxLayout->setContentsMargins(10, 4, 10, 10);
    m_notebook = new PasteGuardedTextEdit(nBox);
    m_notebook->setObjectName(QStringLiteral("AdvMemo2"));
    m_notebook->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notebook->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette np = m_notebook->palette();
    np.setColor(QPalette::Base, bg);
    m_notebook->setPalette(np);
    twcolors::setTextColour(*m_notebook, twcolors::kGreyText);
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setPixelSize(11);
    m_notebook->setFont(noteFont);
    m_notebook->document()->setDefaultFont(noteFont);
    m_notebook->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* noteMenu = buildNotebookMenu(this, *m_commands);
    noteMenu->setObjectName(QStringLiteral("PopupMenu2"));
    connect(m_notebook, &QWidget::customContextMenuRequested, this,
            [this, noteMenu](const QPoint& p) {
                noteMenu->popup(m_notebook->viewport()->mapToGlobal(p));
            });
    nBoxLayout->addWidget(m_notebook);
    nLayout->addWidget(nBox, 1);
    m_pageControl->addTab(notes, panelIcon(PanelIcon::NotebookTab), QString());
    m_pageControl->setTabToolTip(1, tr("Записная книжка"));

    // The red "x" in the top right corner hides the panel.
    auto* corner = new QWidget(panel);
    corner->setObjectName(QStringLiteral("Panel3"));
    corner->setFixedSize(32, 23);
    auto* close = new QToolButton(corner);
    close->setObjectName(QStringLiteral("SpeedButton5"));
    close->setText(QStringLiteral("x"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setGeometry(8, 3, 17, 17);
    QFont xFont(QStringLiteral("Arial"));
    xFont.setBold(true);
    xFont.setPixelSize(11);
    close->setFont(xFont);
    twcolors::setTextColour(*close, twcolors::kRedText);
    // The mark is cleared together with hiding the panel, because writeSettingsAtExit stores the
    // mark, not the visibility; with only the panel hidden it would be back on the next start.
    connect(close, &QToolButton::clicked, this, [this] {
        m_panel1->hide();
        m_commands->action(CommandId::ShowSideWindow)->setChecked(false);
    });
    // Laid over the tab row, outside the layout, as the panel's width is fixed.
    corner->move(panel->width() - corner->width(), 0);
    // The panel is 210 wide and the corner 32, so it lies at x = 178. It must stay above the tab
    // widget, its sibling, to be seen and clicked.
    corner->raise();
    return panel;
}

// Makes the labels in the order other code indexes them: m_panels[0] shows the document's name,
// and [1] and [2] go to the editor controller as size and position panels.
void TMAIN::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setFixedHeight(19);
    m_statusBar->setSizeGripEnabled(true);
    const int widths[] = {120, 70, 55, 50};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(m_statusBar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFixedWidth(widths[i]);
        label->setAlignment(aligns[i] | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(2, 0, 2, 0);
        m_statusBar->addWidget(label);
        m_panels.append(label);
    }
    setStatusBar(m_statusBar);
}

void TMAIN::registerShellCommands() {
    m_commands->setHandler(CommandId::Exit, [this] { close(); });
    // id and element are captured by copy, since the handler outlives this function. It sets the
    // visibility from the action's check mark, so the mark has to be right before the handler
    // runs.
    auto visibility = [this](CommandId id, QWidget* element) {
        m_commands->setHandler(
            id, [this, id, element] { element->setVisible(m_commands->action(id)->isChecked()); });
    };
    visibility(CommandId::ShowToolBar, m_toolBar1);
    visibility(CommandId::ShowFormatBar, m_toolBar2);
    visibility(CommandId::ShowSideWindow, m_panel1);
    visibility(CommandId::ShowStatusBar, m_statusBar);
}

// Sets the name and the panel text together so that the two agree. A width of 0 or more is taken
// as it is, which lets callers keep the present one; a negative width gives 7 px per character, so
// the ten characters of index.html make 70.
void TMAIN::setDocumentFileName(const QString& name, int width) {
    m_document.documentFileName = name;
    m_panels[0]->setText(name);
    m_panels[0]->setFixedWidth(width >= 0 ? width : 7 * int(name.size()));
}

// On failure this method does not bind the path, and false tells the caller not to show the new
// name. Missing features count as a failure, so it works only after setFeatures.
bool TMAIN::loadAndBind(const QString& path) {
    // The same reading as the Open command: the file's lines, no undo history behind them.
    if (!m_features || !m_features->documents.operations().readIntoEditor(path))
        return false;
    m_document.bind(path);
    return true;
}

// --- Start-up --------------------------------------------------------------------------------

void TMAIN::FormCreate(const QString& commandLineFile) {
    m_commandLineFile = commandLineFile;
    showSplashIfWanted();
    readGeometry();
    loadNotebook();
    loadScriptTree();
    readPanelSettings();

    // Comes before setHighlighter below, so that the HTML scheme already has the colours from the
    // settings.
    m_schemes->applySettingColours(m_ini);

    m_commands->action(CommandId::Help)
        ->setEnabled(QFileInfo::exists(m_folder.file(QStringLiteral("Help/index.html"))));

    // The editor's look before the text arrives: the stored options the options window applies
    // later and the scheme. The text is then coloured, and its first page laid out, once;
    // changed after the first paint, each would colour and lay out the shown lines again.
    const Options stored = Options::read(m_ini);
    m_document.lineNumbersShown = stored.numberLines != 0;
    m_editor->setUnderlineLinks(stored.underlineLinks);
    m_editor->setHighlighter(&m_schemes->scheme(SchemeId::Html));

    if (!commandLineFile.isEmpty()) {
        // The path is stored even when the file then cannot be read; m_commandLineLoaded holds the
        // outcome, and reopenLastFile may turn to the last file when it is false.
        m_ini.writeString(kMain, QStringLiteral("OpenFileName"), commandLineFile);
        m_commandLineLoaded = loadAndBind(commandLineFile);
        if (m_commandLineLoaded)
            setDocumentFileName(QFileInfo(commandLineFile).fileName(), m_panels[0]->width());
    }

    if (!m_panels[0]->text().isEmpty())
        setDocumentFileName(m_panels[0]->text());
    else
        setDocumentFileName(untitledHtml(), 120);

    m_commands->run(CommandId::JournalRebuild); // journal menu
    m_document.documentModified.set(false);
}

void TMAIN::showSplashIfWanted() {
    // A missing LogoOnLoad counts as 1, so the splash is shown unless the setting says otherwise.
    // showFor blocks for up to 2000 ms, and the splash object is gone when this returns.
    if (m_ini.readInteger(kMain, QStringLiteral("LogoOnLoad"), 1) != 1)
        return;
    SplashForm splash;
    splash.showFor(2000);
}

// Without stored values the window is asked for at 400 x 300 and (50, 50). A negative stored size,
// such as -5, becomes 0 before placeOnScreens, which also gets the minimum of 400 x 200 set in the
// constructor.
void TMAIN::readGeometry() {
    const int h = m_ini.readInteger(kSize, QStringLiteral("Height"), 300);
    const int w = m_ini.readInteger(kSize, QStringLiteral("Width"), 400);
    const int l = m_ini.readInteger(kSize, QStringLiteral("Left"), 50);
    const int t = m_ini.readInteger(kSize, QStringLiteral("Top"), 50);
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    // Saved geometry from another screen set-up (or a hand-edited file) must not leave the
    // window off every screen or larger than them.
    const QRect placed =
        placeOnScreens(QRect(l, t, std::max(w, 0), std::max(h, 0)), areas, minimumSize());
    resize(placed.size());
    move(placed.topLeft());
}

// A false result with an empty error text is passed over in silence; a message appears only when
// the reader gives a reason. loadScriptTree follows the same rule.
void TMAIN::loadNotebook() {
    const QString path = m_folder.file(QStringLiteral("Note.dat"));
    QString error;
    if (!readNotebookFile(path, *m_notebook->document(), &error) && !error.isEmpty())
        m_prompter.fileError(this, path, error);
    // Loading may mark the document as changed. With the flag cleared, saveNotebook writes only
    // after later edits, so a file that could not be read is not overwritten at exit by an
    // untouched notebook.
    m_notebook->document()->setModified(false);
}

void TMAIN::loadScriptTree() {
    const QString path = m_folder.file(QStringLiteral("Scripts/Baze.dat"));
    QString error;
    if (!loadScriptTreeFile(path, m_tree, &error) && !error.isEmpty())
        m_prompter.fileError(this, path, error);
}

// Applies the stored look. A missing panel key reads as 1, so without settings the bars and the
// side panel are shown, and a value other than 1 hides its element. The dialog paths are taken
// over only if SaveOpen or SaveSave is 1.
void TMAIN::readPanelSettings() {
    auto raznoe = [this](const char* key) {
        return m_ini.readInteger(kRaznoe, QLatin1String(key), 1);
    };
    const int toolBar = raznoe("ToolBar");
    const int tegBar = raznoe("TegBar");
    const int add = raznoe("Add");
    raznoe("ToolPaste"); // read and never used
    const int statusBar = raznoe("StatusBar");
    const int hint = m_ini.readInteger(kMain, QStringLiteral("Hint"), 1);
    const QString saveOpenFile = m_ini.readString(kMain, QStringLiteral("SaveOpenFile"));
    const QString saveSaveFile = m_ini.readString(kMain, QStringLiteral("SaveSaveFile"));
    if (m_ini.readInteger(kMain, QStringLiteral("SaveOpen"), 0) == 1)
        m_document.openDialogPath = saveOpenFile;
    if (m_ini.readInteger(kMain, QStringLiteral("SaveSave"), 0) == 1)
        m_document.saveDialogPath = saveSaveFile;

    m_hints->setHintsShown(hint == 1);
    // Any number but 0 selects the notebook page, so a stored 7 does not lead to a missing tab.
    m_pageControl->setCurrentIndex(
        m_ini.readInteger(kRaznoe, QStringLiteral("ActivePage"), 0) != 0 ? 1 : 0);
    m_hints->setBalloons(m_ini.readInteger(kMain, QStringLiteral("CoolHint"), 1) == 1);

    const std::pair<CommandId, int> marks[] = {{CommandId::ShowToolBar, toolBar},
                                               {CommandId::ShowFormatBar, tegBar},
                                               {CommandId::ShowSideWindow, add},
                                               {CommandId::ShowStatusBar, statusBar}};
    for (const auto& [id, value] : marks)
        m_commands->action(id)->setChecked(value == 1);
    m_toolBar1->setVisible(toolBar == 1);
    m_toolBar2->setVisible(tegBar == 1);
    m_panel1->setVisible(add == 1);
    m_statusBar->setVisible(statusBar == 1);
}

void TMAIN::setFeatures(std::unique_ptr<Features> features) {
    m_features = std::move(features);
}

// For AfterFirstPaint the flag must be raised before the window is shown; eventFilter clears it at
// the first paint and then has the deferred windows created.
void TMAIN::createWindows(const QList<ProgramWindows::Slot>& windowSlots, WindowTiming timing) {
    if (timing == WindowTiming::Now) {
        m_windows.createAll(windowSlots);
    } else {
        m_windows.defer(windowSlots);
        m_createWindowsOnPaint = true;
    }
}

// Acts only if OpenFile is 1 and no command-line file was loaded. An empty name, a vanished file
// or a folder starts the timer for the question; an existing file is loaded and, if that works,
// named in the status bar.
void TMAIN::reopenLastFile() {
    // A command-line file that could not be read leaves the last file to be reopened.
    if (m_ini.readInteger(kMain, QStringLiteral("OpenFile"), 0) == 1 && !m_commandLineLoaded) {
        const QString name = m_ini.readString(kMain, QStringLiteral("FileName"));
        if (!name.isEmpty() && QFileInfo(name).isFile()) {
            if (loadAndBind(name))
                setDocumentFileName(QFileInfo(name).fileName(), m_panels[0]->width());
        } else {
            m_missingFileTimer->start();
        }
    }
    m_document.documentModified.set(false);
}

void TMAIN::showMissingFileWindow() {
    m_missingFileTimer->stop();
    NotFileWindow* window = m_windows.notFile();
    if (!window)
        return;
    const int answer = m_prompter.exec(*window);
    // The window is kept for the whole run, so it is hidden and not deleted. The answer Closed (0)
    // matches neither branch and leaves the document as it is.
    window->hide();
    if (answer == NotFileWindow::Find)
        m_commands->run(CommandId::Open);
    else if (answer == NotFileWindow::CreateNew)
        m_commands->run(CommandId::NewDocument);
}

void TMAIN::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Going on then would clear the modified flag and lose the question about unsaved
    // text.
    if (event->spontaneous())
        return;
    QPalette pal = m_menuBar->palette();
    pal.setColor(QPalette::Window, twcolors::kMainBackground);
    pal.setColor(QPalette::Button, twcolors::kMainBackground);
    m_menuBar->setPalette(pal);
    m_commands->run(CommandId::RefreshHighlighting);
    m_document.documentModified.set(false);
    // The first keys a user types go to the document, not to nowhere.
    m_editor->setFocus(Qt::ActiveWindowFocusReason);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0);
}

QMenu* TMAIN::createPopupMenu() {
    // No Qt menu that could hide a bar behind its command's back.
    return nullptr;
}

// --- Exit ------------------------------------------------------------------------------------

void TMAIN::closeEvent(QCloseEvent* event) {
    // Once a close has been agreed to, a further close event is accepted at once, without a second
    // question or a second writing of the settings.
    if (m_closing) {
        event->accept();
        return;
    }
    if (m_document.documentModified) {
        ConfirmWindow* confirm = m_windows.confirm(QStringLiteral("TExit1"));
        const int answer = confirm ? m_prompter.exec(*confirm) : int(ConfirmWindow::No);
        if (confirm)
            confirm->hide();
        if (answer == ConfirmWindow::Cancel) {
            event->ignore();
            return;
        }
        if (answer == ConfirmWindow::Yes) {
            m_commands->run(CommandId::Save);
            // Close only when the save wrote the file: a cancelled Save As or a failed write
            // keeps the program and the text.
            if (m_document.documentModified) {
                event->ignore();
                return;
            }
        }
    }
    // Set before the writes, because a message about a failed one could let another close request
    // in.
    m_closing = true;
    writeSettingsAtExit();
    saveNotebook();
    event->accept();
}

void TMAIN::writeSettingsAtExit() {
    // Must be a named object: it lives to the end of the function and so spans all the writes
    // below, while a temporary would be gone after this line.
    const IniFile::Batch once(m_ini);
    // width() and height() leave out the window frame while x() and y() include it, which matches
    // resize() and move() in readGeometry.
    m_ini.writeInteger(kSize, QStringLiteral("Height"), height());
    m_ini.writeInteger(kSize, QStringLiteral("Width"), width());
    m_ini.writeInteger(kSize, QStringLiteral("Left"), x());
    m_ini.writeInteger(kSize, QStringLiteral("Top"), y());
    auto mark = [this](CommandId id) { return m_commands->action(id)->isChecked() ? 1 : 0; };
    m_ini.writeInteger(kRaznoe, QStringLiteral("ToolBar"), mark(CommandId::ShowToolBar));
    m_ini.writeInteger(kRaznoe, QStringLiteral("TegBar"), mark(CommandId::ShowFormatBar));
    m_ini.writeInteger(kRaznoe, QStringLiteral("Add"), mark(CommandId::ShowSideWindow));
    m_ini.writeInteger(kRaznoe, QStringLiteral("ToolPaste"), 0);
    m_ini.writeInteger(kRaznoe, QStringLiteral("StatusBar"), mark(CommandId::ShowStatusBar));
    m_ini.writeInteger(kRaznoe, QStringLiteral("ActivePage"),
                       m_pageControl->currentIndex() == 1 ? 1 : 0);
    // This is the path reopenLastFile looks for on the next start. The two paths after it are
    // stored in any case, but readPanelSettings uses them only when SaveOpen or SaveSave is 1.
    m_ini.writeString(kMain, QStringLiteral("FileName"), m_document.saveDialogPath);
    m_ini.writeString(kMain, QStringLiteral("SaveOpenFile"), m_document.lastOpenedPath);
    m_ini.writeString(kMain, QStringLiteral("SaveSaveFile"), m_document.lastSavedPath);
}

void TMAIN::saveNotebook() {
    // An unchanged notebook is left as it is.
    if (!m_notebook->document()->isModified())
        return;
    const QString path = m_folder.file(QStringLiteral("Note.dat"));
    QString error;
    if (!writeNotebookFile(path, *m_notebook->document(), &error))
        m_prompter.fileError(this, path, error);
}

void TMAIN::reportWriteFailure(const QString& path, const QString& reason) {
    m_prompter.fileError(this, path,
                         tr("настройки не сохранены (%1); программа работает с текущими "
                            "значениями")
                             .arg(reason));
}

bool TMAIN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Paint && m_createWindowsOnPaint) {
        // Once the first picture of the window is on the screen, the other windows follow.
        m_createWindowsOnPaint = false;
        // The filter runs before the window handles the paint, so creating windows here would hold
        // that first picture back; the zero timer puts it off. With this as context, the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { m_windows.createPending(); });
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter sits on the application, so keys for other windows pass through it too. When
        // Qt delivers the key to a QWindow first, the cast gives null and escapeQuits says no, so
        // the press is judged when it reaches the widget.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            m_options.exitOnEsc && escapeQuits(qobject_cast<QWidget*>(watched))) {
            // Repeats from a held key are swallowed too, by the return below, but do not run Exit
            // again.
            if (!key->isAutoRepeat()) // once per key press
                m_commands->run(CommandId::Exit);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMAIN::escapeQuits(QWidget* receiver) const {
    // Esc quits from the editor, the script tree, the notebook or the bare window (a key no
    // other control took); in menus, pop-ups and the menu bar it does what it does there.
    if (!receiver || receiver->window() != this || QApplication::activePopupWidget())
        return false;
    // Esc with a completion list open closes only the list.
    if (m_editor->isListActive())
        return false;
    if (receiver == this)
        return true;
    // Descendants count as well, since a scroll area's viewport or another inner child can be the
    // receiver.
    for (const QWidget* home : {static_cast<QWidget*>(m_editor), static_cast<QWidget*>(m_tree),
                                static_cast<QWidget*>(m_notebook)}) {
        if (receiver == home || home->isAncestorOf(receiver))
            return true;
    }
    return false;
}
