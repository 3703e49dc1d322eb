/*
 * Turns the dialog's fields into a style sheet, keeps it in a working file and shows a sample page
 * beside it. A change in a field that feeds the rules leads by signal to regenerate(), which
 * builds the rules, puts their text in the read-only view, writes that text to disk and then tells
 * the preview what to show. Nothing is generated before FormShow() sets m_shown. Saving writes the
 * view's text to a path the user chooses, so it relies on an earlier regenerate().
 */
#include "wizards/css_wizard.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"
#include "core/prompter.h"
#include "wizards/css_preview.h"
#include "wizards/wizard_buttons.h"
#include "wizards/wizard_fragments.h"

#include "ui_css_wizard.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

const QString kStyleFile = QStringLiteral("Setting/CreateCSS/style.css");
const QString kSampleFile = QStringLiteral("Setting/CreateCSS/show.html");

} // namespace

TCreateCSS::TCreateCSS(ProgramFolder folder, Prompter& prompter, HighlightScheme* cssScheme,
                       QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TCreateCSS>()),
      m_folder(std::move(folder)), m_prompter(prompter) {
    m_ui->setupUi(this);
    setWindowTitle(tr("Мастер создания CSS стиля"));
    // Panel1 is the preview's QObject parent and deletes it, hence the plain pointer. The engine
    // is not loaded here but in FormShow().
    m_preview = new CssPreview(m_ui->Panel1);

    styleWizardButtons(*m_ui->Button1, *m_ui->Button2);

    m_ui->ComboBox1->setEditText(QStringLiteral("Arial"));
    m_ui->ComboBox2->addItems({QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"),
                               QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                               QStringLiteral("18"), QStringLiteral("20")});
    // Index 2 is the third entry, so the size starts at 10 points.
    m_ui->ComboBox2->setCurrentIndex(2);
    m_ui->ColorBox1->setColour(QColor(0x00, 0x00, 0x80));
    m_ui->ColorBox2->setColour(QColor(0xA6, 0xCA, 0xF0));
    m_ui->ColorBox3->setColour(QColor(0x00, 0x80, 0x00));
    m_ui->ColorBox4->setColour(QColor(0xFF, 0x00, 0x00));
    // The boxes are connected to their edits further down, so the colours chosen above have to be
    // copied by hand.
    refreshColourEdits();

    CodeEditor* rules = m_ui->AdvMemo1;
    rules->setReadOnly(true);
    rules->setGutterWidth(0);
    rules->setHighlighter(cssScheme);

    for (const auto& pair : colourPairs()) {
        // Named copies: a lambda may not capture structured bindings before C++20's fix (clang 14).
        auto* const edit = pair.first;
        auto* const box = pair.second;
        // Room for the hash and six wide letters, so a code such as #A6CAF0 fits whole.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWW")));
        // The box sets its edit; typing in the edit leaves the box alone.
        connect(box, &QComboBox::currentIndexChanged, edit,
                [edit, box] { edit->setText(wizard_fragments::colourCode(box->colour())); });
        // Setting the edit's text from its box also emits textChanged, so a choice in the box
        // reaches regenerate() through the edit.
        connect(edit, &QLineEdit::textChanged, this, &TCreateCSS::regenerate);
    }
    connect(m_ui->ComboBox1, &QComboBox::editTextChanged, this, &TCreateCSS::regenerate);
    connect(m_ui->ComboBox2, &QComboBox::editTextChanged, this, &TCreateCSS::regenerate);
    // One button of the group is enough: toggled comes both when it is checked and when it is
    // unchecked.
    connect(m_ui->RadioButton1, &QRadioButton::toggled, this, &TCreateCSS::regenerate);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TCreateCSS::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TCreateCSS::~TCreateCSS() = default;

std::array<std::pair<QLineEdit*, ColourListBox*>, 4> TCreateCSS::colourPairs() const {
    return {{{m_ui->Edit1, m_ui->ColorBox1},
             {m_ui->Edit2, m_ui->ColorBox2},
             {m_ui->Edit3, m_ui->ColorBox3},
             {m_ui->Edit4, m_ui->ColorBox4}}};
}

void TCreateCSS::refreshColourEdits() {
    for (const auto& [edit, box] : colourPairs()) {
        // Without the block, each edit whose text changes would run regenerate() and write the
        // style file. A code typed by hand gives way here to the colour of its box.
        const QSignalBlocker quiet(edit);
        edit->setText(wizard_fragments::colourCode(box->colour()));
    }
}

void TCreateCSS::FormShow() {
    // Has to come before regenerate(), which returns at once while this is false.
    m_shown = true;
    m_styleErrorShown = false;
    // The pane must exist before regenerate() runs, or its showPage() call would do nothing.
    m_preview->create();
    // The four refreshes and the showing's own regeneration give the same rules: one write.
    refreshColourEdits();
    regenerate();
}

void TCreateCSS::regenerate() {
    if (!m_shown)
        return;
    m_rules = wizard_fragments::cssRules({.font = m_ui->ComboBox1->currentText(),
                                          .text = m_ui->Edit1->text(),
                                          .background = m_ui->Edit2->text(),
                                          .size = m_ui->ComboBox2->currentText(),
                                          .underlineNormalLinks = m_ui->RadioButton1->isChecked(),
                                          .link = m_ui->Edit3->text(),
                                          .active = m_ui->Edit4->text()});
    const QString text = wizard_fragments::cssFileText(m_rules);
    CodeEditor* view = m_ui->AdvMemo1;
    view->setReadOnly(false);
    view->setEditorText(text);
    view->clearUndoHistory();
    view->setReadOnly(true);

    // The file is written before the page is shown, because showPage() makes the pane fetch the
    // page and its style from disk.
    const QString stylePath = m_folder.file(kStyleFile);
    // The view's own text: what it shows is what the file holds.
    const QString error = writeFileAtomically(stylePath, cp1251::encode(view->editorText()));
    if (!error.isEmpty()) {
        m_preview->showNothing(tr("Образец не показан: файл стиля \"%1\" не создан.")
                                   .arg(QDir::toNativeSeparators(stylePath)));
        // Typing runs regenerate() at each changed character, so a lasting failure would open a
        // message each time. The notice in the preview is still set on every failure.
        if (!m_styleErrorShown) {
            m_styleErrorShown = true;
            m_prompter.fileError(this, stylePath, tr("не удаётся создать файл (%1)").arg(error));
        }
        return;
    }
    const QString samplePath = m_folder.file(kSampleFile);
    if (QFileInfo(samplePath).isFile())
        m_preview->showPage(samplePath);
    else
        m_preview->showNothing(tr("Образец не показан: нет страницы образца \"%1\".")
                                   .arg(QDir::toNativeSeparators(samplePath)));
}

void TCreateCSS::Button1Click() {
    Prompter::FileRequest request;
    request.kind = Prompter::FileRequest::Kind::Save;
    request.title = tr("Сохранить");
    request.filters = {tr("Стиль CSS (*.css)") + QStringLiteral(" (*.css)"),
                       tr("Другой (*.*)") + QStringLiteral(" (*)")};
    request.patternsHidden = true;
    const Prompter::FileAnswer answer = m_prompter.chooseFile(this, request);
    // A cancelled choice writes nothing. The dialog stays open in any case, as nothing here calls
    // accept().
    if (!answer.accepted || answer.path.isEmpty())
        return;
    const QString error =
        writeFileAtomically(answer.path, cp1251::encode(m_ui->AdvMemo1->editorText()));
    if (!error.isEmpty())
        m_prompter.fileError(this, answer.path, error);
}
