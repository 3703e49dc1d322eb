/*
 * Loads a text file into a preview editor and inserts either the selected part or the whole of it
 * into the document. Typed or picked names come through the watcher to ComboBox1Change(), chosen
 * files through SpeedButton1Click(); both use loadPreview(), but only the first adds trailing
 * spaces and only the second adds to the history. The preview holds the text to insert, which is
 * taken from there and not read from the file again. Its selection drives the choice between part
 * and whole, while the choice of place is left to the user.
 */
#include "markup/insert_from_file/text_dialog.h"

#include "core/program_colours.h"
#include "core/prompter.h"
#include "documents/document_file.h"
#include "editor/code_editor.h"
#include "markup/name_box_watcher.h"

#include "ui_text_dialog.h"

#include <QButtonGroup>
#include <QStyle>

namespace {

// What a name picked or typed in the box leaves after the file's text: one more line of ten
// spaces.
const QString kTenSpaces = QStringLiteral("          ");

} // namespace

TText1::TText1(const QString& historyPath, MarkupInserter inserter, HighlightScheme* html,
               Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TText1>()), m_history(historyPath),
      m_inserter(std::move(inserter)), m_prompter(prompter) {
    m_ui->setupUi(this);
    twcolors::setTextColour(*m_ui->SpeedButton3, twcolors::kRedText);
    setFixedSize(502, 341);
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_ui->SpeedButton1->setToolTip(tr("Выбрать файл"));
    m_ui->ComboBox1->setCompleter(nullptr); // the text stays exactly as typed

    // The two option groups are independent of each other.
    auto* what = new QButtonGroup(this);
    // RadioButton3 means the selected part, RadioButton4 the whole text.
    what->addButton(m_ui->RadioButton3);
    what->addButton(m_ui->RadioButton4);
    // RadioButton2 inserts at the selection start, RadioButton1 appends after an empty line.
    auto* where = new QButtonGroup(this);
    where->addButton(m_ui->RadioButton1);
    where->addButton(m_ui->RadioButton2);
    // Checked again once grouped: before, all four excluded each other.
    m_ui->RadioButton4->setChecked(true);
    m_ui->RadioButton2->setChecked(true);

    CodeEditor* preview = m_ui->AdvMemo1;
    // The file's characters as they are: the document inserted into decides on "&#N;".
    preview->setCharacters(editor_text::Characters::Any);
    preview->setGutterWidth(0);
    preview->setUnderlineLinks(false);
    preview->setSelectionForegroundColor(Qt::white);
    preview->setSelectionBackgroundColor(QColor(0, 0, 128));
    preview->setHighlighter(html);

    m_watcher = new NameBoxWatcher(
        *m_ui->ComboBox1, [this](const QString& name) { ComboBox1Change(name); }, this);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TText1::SpeedButton1Click);
    connect(preview, &QsciScintilla::selectionChanged, this, &TText1::AdvMemo1SelectionChange);
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &TText1::SpeedButton2Click);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, &TText1::SpeedButton3Click);
    FormCreate();
}

TText1::~TText1() = default;

QStringList TText1::chooserFilters() {
    // The last bracket of each filter stays outside tr(), so a translated label cannot change
    // those patterns.
    return {tr("HTML документы (*.html, *.htm )") + QLatin1String(" (*.html *.htm)"),
            tr("Текстовый документ (*.txt)") + QLatin1String(" (*.txt)"),
            tr("Все файлы ") + QLatin1String(" (*)")};
}

void TText1::FormCreate() {
    const HistoryFile::Read read = m_history.read();
    if (!read.ok) {
        // The name box keeps its caption.
        m_prompter.fileError(parentWidget(), m_history.path(),
                             tr("список файлов не открыт (%1)").arg(read.error));
        return;
    }
    m_ui->ComboBox1->addItems(read.names);
    m_ui->ComboBox1->setCurrentIndex(-1);
    m_ui->ComboBox1->setEditText(QString());
    m_ui->Label1->setText(QString());
}

// Accepting and rejecting both hide the dialog, so this one place keeps a waiting name from
// loading, or reporting an error, after it has closed.
void TText1::hideEvent(QHideEvent* event) {
    m_watcher->cancel();
    QDialog::hideEvent(event);
}

bool TText1::loadPreview(const QString& path) {
    // Only regular files are read: a pipe or device would block or never end.
    const DocumentRead read = readDocumentFile(path);
    // Returns before the preview is touched, so after a failure the earlier text is still there
    // and can still be inserted.
    if (!read.ok) {
        m_prompter.fileError(this, path, tr("файл не открыт (%1)").arg(read.error));
        return false;
    }
    CodeEditor& preview = *m_ui->AdvMemo1;
    preview.setEditorText(read.text);
    // Cleared after the new text is in; otherwise undo could bring back the previous file's text.
    preview.clearUndoHistory();
    preview.setCursorPosition(0, 0);
    return true;
}

void TText1::ComboBox1Change(const QString& name) {
    if (name.trimmed().isEmpty())
        return; // nothing named yet: nothing to load or report
    if (!loadPreview(name))
        return;
    CodeEditor& preview = *m_ui->AdvMemo1;
    // The spaces become part of the preview's text, so inserting the whole text carries them into
    // the document too.
    preview.setEditorText(preview.editorText() + kTenSpaces);
    // A selection made in the earlier text means nothing now, so the choice goes back to the whole
    // text.
    showWhatAll();
}

void TText1::SpeedButton1Click() {
    m_watcher->cancel();
    Prompter::FileRequest request;
    request.title = tr("Открыть файл");
    request.startPath = m_ui->ComboBox1->currentText();
    request.filters = chooserFilters();
    request.patternsHidden = true;
    const Prompter::FileAnswer answer = m_prompter.chooseFile(this, request);
    if (!answer.accepted || answer.path.isEmpty())
        return;
    // Set before loading, so the box shows the chosen name even when the file cannot be read; the
    // history grows only after a successful load.
    m_ui->ComboBox1->setEditText(answer.path);
    if (!loadPreview(answer.path))
        return;
    m_ui->ComboBox1->addItem(answer.path);
    m_ui->ComboBox1->setEditText(answer.path);
    QStringList names;
    for (int i = 0; i < m_ui->ComboBox1->count(); ++i)
        names.append(m_ui->ComboBox1->itemText(i));
    // The whole list is written, not just the new name. The name is already in the box by then, so
    // a failed write loses it only when the program ends.
    const QString error = m_history.write(names);
    if (!error.isEmpty())
        m_prompter.fileError(this, m_history.path(),
                             tr("список файлов не записан (%1); он сохранён до выхода из "
                                "программы")
                                 .arg(error));
}

// Disabling a radio button does not uncheck it. Checking RadioButton4 unchecks RadioButton3
// through their exclusive group; without that, SpeedButton2Click() would go on taking a selection
// that is no longer there.
void TText1::showWhatAll() {
    m_ui->RadioButton3->setEnabled(false);
    m_ui->RadioButton4->setEnabled(true);
    m_ui->RadioButton4->setChecked(true);
}

// Keeps exactly one of the two options enabled: while something is selected only the part can be
// inserted, and the user gets the whole text back by dropping the selection.
void TText1::AdvMemo1SelectionChange() {
    if (!m_ui->AdvMemo1->hasSelectedText()) {
        showWhatAll();
        return;
    }
    m_ui->RadioButton3->setEnabled(true);
    m_ui->RadioButton3->setChecked(true);
    m_ui->RadioButton4->setEnabled(false);
}

void TText1::SpeedButton2Click() {
    // A name typed just before the click is loaded first, as if the pause had passed.
    m_watcher->flush();
    const CodeEditor& preview = *m_ui->AdvMemo1;
    // Read only after flush(), since loading a waiting name replaces the preview's text and resets
    // the choice to the whole text.
    const QString text =
        m_ui->RadioButton3->isChecked() ? preview.selectedText() : preview.editorText();
    if (m_ui->RadioButton2->isChecked())
        m_inserter.InsertAtSelectionStart(text);
    else
        m_inserter.appendAfterEmptyLine(text);
    accept();
}

void TText1::SpeedButton3Click() {
    reject();
}
