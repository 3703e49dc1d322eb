/*
 * Runs the keyword editor window: a scheme name fills the tree of word groups, and selecting a
 * group fills the text box with its words. ComboBox1Change tries each name as it is typed and
 * leaves a failure with setSchemeProblem, for reportSchemeProblem to show later. Problems with a
 * word file are shown at once instead. TreeView1Change and apply() each work out the word file's
 * path from the scheme box and the selected node.
 */
#include "editor/keyword_editor/teg_edit.h"

#include "core/atomic_file.h"
#include "core/program_colours.h"
#include "core/prompter.h"
#include "editor/keyword_editor/keyword_files.h"
#include "ui_teg_edit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QTimer>

#include <utility>

TTEGEdit::TTEGEdit(QString settingFolder, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TTEGEdit>()),
      m_settingFolder(std::move(settingFolder)), m_prompter(prompter) {
    m_ui->setupUi(this);
    // Must follow setupUi(), which gives the window the size that is fixed here.
    setFixedSize(size());
    twcolors::setFixedBackground(*this, twcolors::kPanelBackground);
    twcolors::setTextColour(*m_ui->Memo1, QColor(0x00, 0x00, 0x80)); // navy keywords
    twcolors::setTextColour(*m_ui->SpeedButton2, twcolors::kRedText);
    // Long captions scroll rather than being cut short.
    m_ui->TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last section overrides its resize mode, so it is turned off for ResizeToContents
    // to take hold.
    m_ui->TreeView1->header()->setStretchLastSection(false);
    // The scheme list starts empty; nothing is loaded until its text changes.
    m_ui->ComboBox1->setCurrentIndex(-1);
    m_ui->ComboBox1->clearEditText();
    // Every text typed is a scheme name to try; completion would skip the texts in between.
    m_ui->ComboBox1->setCompleter(nullptr);

    // Connected after the box has been emptied, so the setup itself does not run ComboBox1Change.
    connect(m_ui->ComboBox1, &QComboBox::editTextChanged, this, &TTEGEdit::ComboBox1Change);
    // A name being typed is tried at every change, but what went wrong is told only once the
    // typing pauses or Enter is pressed, and once per name: no box per keystroke.
    m_reportTimer = new QTimer(this);
    m_reportTimer->setObjectName(QStringLiteral("SchemeReportTimer"));
    m_reportTimer->setSingleShot(true);
    m_reportTimer->setInterval(400);
    connect(m_reportTimer, &QTimer::timeout, this, &TTEGEdit::reportSchemeProblem);
    if (QLineEdit* edit = m_ui->ComboBox1->lineEdit())
        connect(edit, &QLineEdit::returnPressed, this, &TTEGEdit::reportSchemeProblem);
    // Picking from the list is a finished choice, so its problem is told without waiting for the
    // timer.
    connect(m_ui->ComboBox1, &QComboBox::activated, this, &TTEGEdit::reportSchemeProblem);
    connect(m_ui->TreeView1, &QTreeWidget::itemSelectionChanged, this, &TTEGEdit::TreeView1Change);
    connect(m_ui->Memo1, &QPlainTextEdit::textChanged, this, &TTEGEdit::Memo1Change);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &TTEGEdit::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &TTEGEdit::SpeedButton2Click);
    connect(m_ui->SpeedButton3, &QPushButton::clicked, this, &TTEGEdit::SpeedButton3Click);
}

// Defined here because deleting m_ui needs the complete Ui::TTEGEdit, which the header only
// declares.
TTEGEdit::~TTEGEdit() = default;

QTreeWidgetItem* TTEGEdit::selectedNode() const {
    // value(0) gives a null pointer when nothing is selected, so callers must test the result.
    return m_ui->TreeView1->selectedItems().value(0);
}

void TTEGEdit::invalidName(const QString& fileName) {
    m_prompter.fileError(this, fileName, tr("недопустимое имя файла"));
}

void TTEGEdit::setSchemeProblem(const QString& scheme, std::function<void()> report) {
    m_pendingScheme = scheme;
    // An empty report means the name is fine, and it cancels the message still waiting for an
    // earlier one. Otherwise start() begins the 400 ms anew even when the timer is running: names
    // that fail 200 ms apart give one message, for the last.
    m_pendingReport = std::move(report);
    if (m_pendingReport)
        m_reportTimer->start();
    else
        m_reportTimer->stop();
}

void TTEGEdit::reportSchemeProblem() {
    m_reportTimer->stop();
    if (!m_pendingReport || m_pendingScheme == m_reportedScheme)
        return;
    // The name is marked and the report taken out before it runs, so a call that comes in while
    // the message is showing finds nothing pending. Enter and the timer can thus not both tell the
    // same problem.
    m_reportedScheme = m_pendingScheme;
    const std::function<void()> report = std::exchange(m_pendingReport, {});
    report();
}

void TTEGEdit::ComboBox1Change(const QString& scheme) {
    // Another name makes the old one reportable again: once "ab" has been told, typing "abc" and
    // going back to "ab" tells it a second time.
    if (scheme != m_reportedScheme)
        m_reportedScheme.clear();
    // An emptied box is no name being tried: nothing to load and nothing to tell.
    if (scheme.isEmpty()) {
        setSchemeProblem(scheme, {});
        return;
    }
    const QString path = keyword_files::treeFilePath(m_settingFolder, scheme);
    if (path.isEmpty()) {
        const QString name = keyword_files::treeFileName(m_settingFolder, scheme);
        // The name is captured by value because the report runs after this call has returned.
        setSchemeProblem(scheme, [this, name] { invalidName(name); });
        return;
    }
    const keyword_files::TextRead read = keyword_files::readTextFile(path);
    if (!read.ok) {
        setSchemeProblem(
            scheme, [this, path, error = read.error] { m_prompter.fileError(this, path, error); });
        return;
    }
    const keyword_files::TreeParse parse = keyword_files::parseTree(read.text);
    QTreeWidget* tree = m_ui->TreeView1;
    tree->clear();
    // The last node seen at each depth is the parent of the next one a level deeper.
    QList<QTreeWidgetItem*> lastAtDepth;
    for (const keyword_files::TreeNode& node : parse.nodes) {
        // Cuts the list to the ancestors of this node. parseTree lets the depth grow by one at
        // most, so at(depth - 1) is always filled. With depths 0, 1, 2, 1 the last node cuts three
        // entries down to one and hangs from the first node.
        lastAtDepth.resize(node.depth);
        auto* item = node.depth == 0 ? new QTreeWidgetItem(tree)
                                     : new QTreeWidgetItem(lastAtDepth.at(node.depth - 1));
        item->setText(0, node.caption);
        lastAtDepth.append(item);
    }
    tree->expandAll();
    // The nodes read before a level error stay in the tree; the error waits for the pause in
    // typing like a failed load.
    if (!parse.levelError.isEmpty())
        setSchemeProblem(scheme, [this, error = parse.levelError] {
            m_prompter.message(this, Prompter::Icon::Error, tr("Ошибка"), error);
        });
    else
        setSchemeProblem(scheme, {});
}

void TTEGEdit::TreeView1Change() {
    QTreeWidgetItem* node = selectedNode();
    // A selection that becomes empty, as when the tree is cleared, leaves the text box as it was.
    if (!node)
        return;
    const QString scheme = m_ui->ComboBox1->currentText();
    const QString caption = node->text(0);
    const QString path = keyword_files::wordFilePath(m_settingFolder, scheme, caption);
    if (path.isEmpty()) {
        invalidName(keyword_files::wordFileName(m_settingFolder, scheme, caption));
        return;
    }
    const keyword_files::TextRead read = keyword_files::readTextFile(path);
    if (!read.ok) {
        m_prompter.fileError(this, path, read.error);
        return;
    }
    // Whatever was typed into the previous group is dropped without a question.
    m_ui->Memo1->setPlainText(keyword_files::wordBoxText(read.text));
}

void TTEGEdit::Memo1Change() {
    // setPlainText() in TreeView1Change also emits textChanged, so loading a group enables both
    // buttons just as typing does.
    m_ui->SpeedButton2->setEnabled(true);
    m_ui->SpeedButton3->setEnabled(true);
}

bool TTEGEdit::apply() {
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return false;
    const QString scheme = m_ui->ComboBox1->currentText();
    const QString caption = node->text(0);
    const QString path = keyword_files::wordFilePath(m_settingFolder, scheme, caption);
    if (path.isEmpty()) {
        invalidName(keyword_files::wordFileName(m_settingFolder, scheme, caption));
        return false;
    }
    // Going through lines evens out the final break: "a\nb" and "a\nb\n" are both saved as
    // "a\r\nb\r\n".
    const QByteArray bytes =
        keyword_files::wordFileBytes(keyword_files::wordLines(m_ui->Memo1->toPlainText()));
    const QString error = writeFileAtomically(path, bytes);
    if (!error.isEmpty()) {
        m_prompter.fileError(this, path, error);
        return false;
    }
    // Reached only after a successful write; a failure leaves the buttons as they were, so saving
    // can be tried again.
    m_ui->SpeedButton2->setEnabled(false);
    m_ui->SpeedButton3->setEnabled(false);
    return true;
}

void TTEGEdit::SpeedButton1Click() {
    // The window closes whatever apply() returns; a failed write has already been shown by then.
    apply();
    accept();
}

void TTEGEdit::SpeedButton2Click() {
    // Undoes nothing: groups already applied stay saved, and the text box keeps what was typed.
    reject();
}

void TTEGEdit::SpeedButton3Click() {
    apply();
}
