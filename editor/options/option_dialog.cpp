/*
 * Edits the live options and the highlighting colours through one set of controls and writes both
 * to the settings file on request. Construction fills the colour pages, connects the handlers and
 * then loads the stored values, in that order; from then on the handlers copy each edit into the
 * shared options or scheme objects and enable the apply button. Applying saves the values, passes
 * them to the program and disables the button again. One index ties together a colour page, its
 * scheme and its sample text.
 */
#include "editor/options/option_dialog.h"

#include "core/ini_file.h"
#include "core/options.h"
#include "core/program_colours.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/options/sample_texts.h"
#include "ui_option_dialog.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QString kMain = QStringLiteral("MAIN");
const QColor kNavy(0x00, 0x00, 0x80);

QIcon swatch(const QColor& colour) {
    QPixmap pixmap(14, 10);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one: in the 14 by 10 pixmap they then fall on x = 13 and y = 9 instead of being cut off.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

TOption::TOption(OptionContext context, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TOption>()), m_ctx(std::move(context)),
      m_colours(namedColours(palette())) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool);
    setFixedSize(502, 302);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
    // The tree and the header strip: bold grey on a lighter panel.
    QPalette tree = m_ui->TreeView1->palette();
    tree.setColor(QPalette::Base, twcolors::kPanelBackground);
    m_ui->TreeView1->setPalette(tree);
    twcolors::setTextColour(*m_ui->TreeView1, twcolors::kGreyText);
    QPalette header = m_ui->Label3->palette();
    header.setColor(QPalette::Window, twcolors::kPanelBackground);
    m_ui->Label3->setPalette(header);
    m_ui->Label3->setAutoFillBackground(true);
    m_ui->Label3->setFrameShape(QFrame::Box);
    m_ui->Label3->setIndent(2);
    twcolors::setTextColour(*m_ui->Label3, twcolors::kGreyText);
    twcolors::setTextColour(*m_ui->SpeedButton2, twcolors::kRedText);
    twcolors::setTextColour(*m_ui->SpeedButton4, twcolors::kRedText);
    // Shown with the tree's own items only, like a list.
    m_ui->TreeView1->setItemsExpandable(false);
    m_ui->TreeView1->setRootIsDecorated(false);

    // Ties each box to the option it edits; connectControls and readControls both walk this table.
    // applyOptions names its boxes one by one, so a new row needs a line there as well to be
    // saved.
    m_checks = {
        {m_ui->CheckBox6, &Options::openFile},
        {m_ui->CheckBox2, &Options::autoSave},
        {m_ui->CheckBox7, &Options::saveOpen},
        {m_ui->CheckBox8, &Options::saveSave},
        {m_ui->CheckBox18, &Options::askDateTime},
        {m_ui->CheckBox9, &Options::copyFile},
        {m_ui->CheckBox3, &Options::exitOnEsc},
        {m_ui->CheckBox1, &Options::saveSize},
        {m_ui->CheckBox11, &Options::winXP},
        {m_ui->CheckBox13, &Options::underlineLinks},
        {m_ui->CheckBox12, nullptr},
        {m_ui->CheckBox5, &Options::hint},
        {m_ui->CheckBox17, &Options::coolHint},
        {m_ui->CheckBox15, &Options::logoOnLoad},
        {m_ui->CheckBox16, &Options::sovetyOnLoad},
        {m_ui->CheckBox14, &Options::saveOnView},
    };
    m_pages = {
        {m_ui->ComboBox1, m_ui->ColorBox1, m_ui->AdvMemo2},
        {m_ui->ComboBox2, m_ui->ColorBox2, m_ui->AdvMemo3},
        {m_ui->ComboBox3, m_ui->ColorBox3, m_ui->AdvMemo4},
        {m_ui->ComboBox4, m_ui->ColorBox4, m_ui->AdvMemo5},
        {m_ui->ComboBox5, m_ui->ColorBox5, m_ui->AdvMemo6},
    };
    // Runs before the handlers are connected, so filling the lists does not count as the user
    // choosing an element.
    for (int i = 0; i < int(m_pages.size()); ++i)
        setUpColourPage(i);

    // Connected before loading, so that setting a control also runs its dependent handlers, such
    // as the one that locks the preview choice.
    connectControls();
    readControls();
    // The page area starts on "Вид" under an empty header until a node is chosen.
    m_ui->PageControl1->setCurrentIndex(1);
    m_ui->Label3->clear();
    m_ui->TreeView1->setFocus();
    // Loading the values above can run handlers that enable this button, so it is disabled after
    // them.
    m_ui->SpeedButton3->setEnabled(false);
}

// Defined here because unique_ptr needs the complete Ui::TOption to delete it, and the header only
// declares that class.
TOption::~TOption() = default;

void TOption::setUpColourPage(int index) {
    const ColourPage& page = m_pages[index];
    const HighlightScheme& scheme = m_ctx.schemes.at(index);
    // Items are added in scheme order, so the list's current index serves directly as the element
    // number in elementColour and setElementColour.
    for (const ElementStyle& element : scheme.elements())
        page.elements->addItem(element.name);
    for (const NamedColour& entry : m_colours)
        page.colours->addItem(swatch(entry.colour), entry.name);
    page.colours->setMaxVisibleItems(12);

    CodeEditor* sample = page.sample;
    // At 96 dpi the formula below gives 9.75 points and at 120 dpi 7.8, which keeps the text 13
    // pixels high on both.
    QFont font(QStringLiteral("Courier New"));
    // 13 pixels, given to Scintilla in points.
    font.setPointSizeF(13.0 * 72.0 / sample->logicalDpiY());
    sample->setFont(font);
    // The base look is taken when the first scheme is set: unhighlighted text.
    sample->setColor(index == 0 ? QColor(Qt::black) : kNavy);
    sample->setSelectionForegroundColor(Qt::white);
    sample->setSelectionBackgroundColor(kNavy);
    sample->setGutterWidth(0);
    sample->setUnderlineLinks(false);
    sample->setEditorText(optionSampleLines(index).join(QStringLiteral("\r\n")));
    // Keeps the loading of the sample text from being an undo step.
    sample->clearUndoHistory();
    sample->setReadOnly(true);
    // The sample gets the address of the shared scheme, not a copy, so a colour set on that scheme
    // reaches it at the next recolouring. The schemes must outlive this dialog.
    sample->setHighlighter(&m_ctx.schemes.at(index));
    page.elements->setCurrentIndex(0);
    showColourOf(index);
}

void TOption::connectControls() {
    for (const Check& check : m_checks) {
        // The row is captured by value because the loop reference is gone by the time the box is
        // toggled.
        connect(check.box, &QCheckBox::toggled, this, [this, check](bool on) {
            if (check.value)
                m_ctx.options.*check.value = on;
            else
                m_ctx.options.numberLines = on ? 1 : 0;
            enableApply();
        });
    }
    connect(m_ui->CheckBox5, &QCheckBox::toggled, m_ui->CheckBox17, &QWidget::setEnabled);
    connect(m_ui->CheckBox14, &QCheckBox::toggled, this, [this](bool on) {
        // While saving before the preview, only the saved file can be shown.
        m_ui->RadioButton4->setEnabled(!on);
        // Runs for ticking and unticking alike, so releasing the lock still leaves the saved file
        // selected.
        m_ui->RadioButton3->setChecked(true);
    });
    // One button is enough: this relies on the two being exclusive, so choosing the other one
    // unchecks this one and fires the signal too.
    connect(m_ui->RadioButton3, &QRadioButton::toggled, this, [this] {
        syncView();
        enableApply();
    });
    connect(m_ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_ctx.options.userName = text;
        enableApply();
    });
    for (int i = 0; i < int(m_pages.size()); ++i) {
        // Also fires when code changes the index, which is why prepareShowing blocks it.
        connect(m_pages[i].elements, &QComboBox::currentIndexChanged, this,
                [this, i] { elementChosen(i); });
        // Only the user's choice sets a colour; showing an element's colour does not.
        connect(m_pages[i].colours, &QComboBox::activated, this,
                [this, i](int entry) { colourChosen(i, entry); });
    }
    connect(m_ui->TreeView1, &QTreeWidget::itemSelectionChanged, this, &TOption::nodeSelected);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, [this] {
        applyOptions();
        accept();
    });
    // Reverts nothing: the controls and colours keep what was changed.
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, &TOption::applyOptions);
    connect(m_ui->SpeedButton4, &QPushButton::clicked, this, [this] {
        if (m_ctx.editTags)
            m_ctx.editTags();
    });
}

void TOption::readControls() {
    // The handlers write to the live store while the boxes are being set, so the values are taken
    // from this separate copy. The whole copy is stored first, which also brings in options
    // without a control here, such as the browser.
    const Options stored = Options::read(m_ctx.ini);
    m_ctx.options = stored;
    // The view first: a ticked "save before preview" then overrides it, whatever it holds.
    if (stored.view == QLatin1String("sf"))
        m_ui->RadioButton3->setChecked(true);
    else
        m_ui->RadioButton4->setChecked(true);
    for (const Check& check : m_checks)
        check.box->setChecked(check.value ? stored.*check.value : stored.numberLines == 1);
    m_ui->Edit1->setText(stored.userName);
    // The toggles only fire on a change; the boxes may already have been in their state.
    m_ui->CheckBox17->setEnabled(m_ui->CheckBox5->isChecked());
    m_ui->RadioButton4->setEnabled(!m_ui->CheckBox14->isChecked());
    // Replaces any other stored text with one of the two known values: "xx" selects RadioButton4
    // and becomes "nf", unless save before preview has moved the choice to "sf".
    syncView();
    // The gutter follows any non-zero stored value until the next ApplyOptions.
    m_ctx.options.numberLines = stored.numberLines;
}

void TOption::syncView() {
    m_ctx.options.view =
        m_ui->RadioButton3->isChecked() ? QStringLiteral("sf") : QStringLiteral("nf");
}

void TOption::applyOptions() {
    IniFile& ini = m_ctx.ini;
    // Lives until the function returns, so it spans every write below, the program callback and
    // both colour steps.
    const IniFile::Batch once(ini);
    Options& options = m_ctx.options;
    // A stored 2 shows as an unticked box and stays 2 in the live store after loading; from here
    // on it is 0.
    options.numberLines = m_ui->CheckBox12->isChecked() ? 1 : 0;
    // Takes the state from the box itself, so a disabled box is still saved with the tick it
    // shows.
    auto flag = [&](const char* key, const QCheckBox* box) {
        ini.writeInteger(kMain, QLatin1String(key), box->isChecked() ? 1 : 0);
    };
    ini.writeString(kMain, QStringLiteral("YouName"), m_ui->Edit1->text());
    flag("OpenFile", m_ui->CheckBox6);
    flag("AutoSave", m_ui->CheckBox2);
    flag("Hint", m_ui->CheckBox5);
    flag("CoolHint", m_ui->CheckBox17);
    flag("SaveOpen", m_ui->CheckBox7);
    flag("SaveSave", m_ui->CheckBox8);
    flag("CopyFile", m_ui->CheckBox9);
    // Read by nothing; 1 is what a reader would assume when it is missing.
    ini.writeInteger(kMain, QStringLiteral("Default"), 1);
    flag("ExitOnEsc", m_ui->CheckBox3);
    flag("SaveSize", m_ui->CheckBox1);
    ini.writeInteger(kMain, QStringLiteral("SaveSizePanels"), 1);
    flag("WinXP", m_ui->CheckBox11);
    flag("NumberLines", m_ui->CheckBox12);
    flag("UnderlineLinks", m_ui->CheckBox13);
    flag("LogoOnLoad", m_ui->CheckBox15);
    flag("Date&Time", m_ui->CheckBox18);
    ini.writeString(kMain, QStringLiteral("FileName"),
                    m_ctx.saveDialogPath ? m_ctx.saveDialogPath() : QString());
    flag("SaveOnView", m_ui->CheckBox14);
    flag("SovetyOnLoad", m_ui->CheckBox16);
    ini.writeString(kMain, QStringLiteral("Browser"), options.browser);
    ini.writeString(kMain, QStringLiteral("View"), options.view);

    // Has to come before applySettingColours, which reads the same file: the other way round,
    // older stored colours would replace the ones just chosen.
    m_ctx.schemes.writeSettingColours(ini);
    if (m_ctx.applyToProgram)
        m_ctx.applyToProgram(options);
    m_ctx.schemes.applySettingColours(ini);
    // Done last, so a control changed by the program callback does not leave the button enabled.
    m_ui->SpeedButton3->setEnabled(false);
}

void TOption::prepareShowing() {
    for (int i = 0; i < int(m_pages.size()); ++i) {
        // The colour lists keep what they show.
        const QSignalBlocker quiet(m_pages[i].elements);
        m_pages[i].elements->setCurrentIndex(0);
    }
    for (int i = 0; i < int(m_pages.size()); ++i)
        m_pages[i].sample->setHighlighter(&m_ctx.schemes.at(i));
    // The controls are not loaded again from the file, so edits that stayed in them after a cancel
    // are written now.
    applyOptions();
    m_ui->CheckBox17->setEnabled(m_ui->CheckBox5->isChecked());
    m_ui->TreeView1->setFocus();
}

// Goes through the box so that its toggled handler updates the live store; with an unchanged value
// nothing fires.
void TOption::setAskDateTime(bool ask) {
    m_ui->CheckBox18->setChecked(ask);
}

void TOption::setShowTipsAtStart(bool show) {
    m_ui->CheckBox16->setChecked(show);
}

CodeEditor* TOption::sample(int scheme) const {
    // An index outside 0 to 4 gives a default page and so a null pointer.
    return m_pages.value(scheme).sample;
}

void TOption::elementChosen(int page) {
    showColourOf(page);
    redrawSample(page);
    enableApply();
}

void TOption::colourChosen(int page, int entry) {
    const int element = m_pages[page].elements->currentIndex();
    // The element is -1 when its list is empty, and the entry is used as an index into m_colours.
    if (element < 0 || entry < 0 || entry >= int(m_colours.size()))
        return;
    // The main window's scheme itself: the main editor follows at its next redraw.
    m_ctx.schemes.at(page).setElementColour(element, m_colours[entry].colour);
    redrawSample(page);
    enableApply();
}

void TOption::showColourOf(int page) {
    const ColourPage& p = m_pages[page];
    const int element = p.elements->currentIndex();
    if (element < 0)
        return;
    // A colour that matches no entry gives -1, which leaves the colour list blank while the scheme
    // keeps its colour.
    p.colours->setCurrentIndex(
        namedColourIndex(m_colours, m_ctx.schemes.at(page).elementColour(element)));
}

void TOption::redrawSample(int page) {
    CodeEditor* sample = m_pages[page].sample;
    sample->recolor();
    sample->viewport()->update();
    // Emitted when the repaint is only scheduled: update() paints later, from the event loop.
    emit sampleRedrawn(page);
}

void TOption::nodeSelected() {
    const QList<QTreeWidgetItem*> selected = m_ui->TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    // The tree's top-level order must match the tab pages and the titles below: node 2 opens page
    // 2 under "Подсветка HTML". A nested item gives -1 and changes nothing.
    const int node = m_ui->TreeView1->indexOfTopLevelItem(selected.first());
    if (node < 0)
        return;
    m_ui->PageControl1->setCurrentIndex(node);
    // The header names the page in full (the nodes are shorter).
    const QStringList titles = {tr("Основные"),
                                tr("Вид"),
                                tr("Подсветка HTML"),
                                tr("Подсветка JavaScript"),
                                tr("Подсветка VisualBasic"),
                                tr("Подсветка CSS"),
                                tr("Подсветка SQL"),
                                tr("Прасмотр")};
    m_ui->Label3->setText(QLatin1Char(' ') + titles.value(node));
}

void TOption::enableApply() const {
    m_ui->SpeedButton3->setEnabled(true);
}
