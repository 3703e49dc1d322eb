/*
 * Ties a picture's name, its preview and the size fields together and turns the fields into an
 * image tag in the editor. A name reaches loadPicture() in two ways: from the watcher once typing
 * pauses, or straight from the chooser's handler, and only the second adds it to the history. The
 * tag is built from the fields at the moment of insertion, so a size the user changed after
 * loading wins over the measured one.
 */
#include "markup/image/image_dialog.h"

#include "core/program_colours.h"
#include "core/prompter.h"
#include "markup/image/image_tag.h"
#include "markup/image/picture_loader.h"
#include "markup/image/preview_size.h"
#include "markup/name_box_watcher.h"

#include "ui_image_dialog.h"

#include <QImageReader>
#include <QPixmap>
#include <QStyle>

TImage1::TImage1(const QString& historyPath, MarkupInserter inserter, Prompter& prompter,
                 QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ui(std::make_unique<Ui::TImage1>()), m_history(historyPath),
      m_inserter(std::move(inserter)), m_prompter(prompter) {
    m_ui->setupUi(this);
    twcolors::setTextColour(*m_ui->SpeedButton2, twcolors::kRedText);
    setFixedSize(365, 172);
    m_ui->SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_ui->SpeedButton3->setToolTip(tr("Выбрать рисунок"));
    // The fields' texts go into HTML attributes: plain digits whatever the user's locale.
    for (QSpinBox* spin :
         std::initializer_list<QSpinBox*>{m_ui->SpinEdit1, m_ui->SpinEdit2, m_ui->SpinEdit3})
        spin->setLocale(QLocale::c());
    m_ui->ComboBox1->setCompleter(nullptr); // the text stays exactly as typed
    m_ui->picture1->setAutoFillBackground(true);
    m_ui->picture1->setBackgroundRole(QPalette::Base);

    m_watcher = new NameBoxWatcher(
        *m_ui->ComboBox1, [this](const QString& name) { loadPicture(name); }, this);
    connect(m_ui->SpeedButton3, &QToolButton::clicked, this, &TImage1::SpeedButton3Click);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &TImage1::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &TImage1::SpeedButton2Click);
    FormCreate();
}

// Defined here, where the generated Ui class is complete: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TImage1::~TImage1() = default;

void TImage1::FormCreate() {
    const HistoryFile::Read read = m_history.read();
    if (!read.ok) {
        m_prompter.fileError(parentWidget(), m_history.path(),
                             tr("список рисунков не открыт (%1)").arg(read.error));
        return;
    }
    m_ui->ComboBox1->addItems(read.names);
    // Filling an empty combo box makes its first item current, so the index and the text are
    // cleared to start with no name.
    m_ui->ComboBox1->setCurrentIndex(-1);
    m_ui->ComboBox1->setEditText(QString());
}

void TImage1::hideEvent(QHideEvent* event) {
    // A half-typed name waits for nothing once the dialog is closed.
    m_watcher->cancel();
    QDialog::hideEvent(event);
}

// The box's items are the working copy of the history; text merely typed into the edit line is not
// among them.
QStringList TImage1::historyNames() const {
    QStringList names;
    for (int i = 0; i < m_ui->ComboBox1->count(); ++i)
        names.append(m_ui->ComboBox1->itemText(i));
    return names;
}

bool TImage1::loadPicture(const QString& path) {
    // Trimming only decides whether the name is blank: the file is looked up under the name as
    // given, spaces included.
    if (path.trimmed().isEmpty())
        return false; // nothing named yet: nothing to load or report
    picture::Loaded loaded = picture::readFile(path, picture::kPreviewBox);
    if (!loaded.ok) {
        m_prompter.fileError(this, path, loaded.error);
        return false;
    }
    m_pictureSize = loaded.size;
    m_ui->picture1->setPixmap(QPixmap::fromImage(loaded.preview));
    // A value below a field's minimum becomes the minimum.
    m_ui->SpinEdit1->setNumber(loaded.size.width());
    m_ui->SpinEdit2->setNumber(loaded.size.height());
    return true;
}

void TImage1::SpeedButton3Click() {
    // A typed name still waiting could otherwise load over the picture about to be chosen.
    m_watcher->cancel();
    Prompter::FileRequest request;
    request.title = tr("Открыть рисунок");
    request.startPath = m_ui->ComboBox1->currentText();
    request.filters = picture::chooserFilters(QImageReader::supportedImageFormats());
    const Prompter::FileAnswer answer = m_prompter.chooseFile(this, request);
    if (!answer.accepted || answer.path.isEmpty())
        return;
    // Loading comes first, so a picture that cannot be read never enters the history and the typed
    // name stays in the box.
    if (!loadPicture(answer.path))
        return;
    m_ui->ComboBox1->addItem(answer.path);
    m_ui->ComboBox1->setEditText(answer.path);
    const QString error = m_history.write(historyNames());
    if (!error.isEmpty())
        m_prompter.fileError(this, m_history.path(),
                             tr("список рисунков не записан (%1); он сохранён до выхода из "
                                "программы")
                                 .arg(error));
}

QString TImage1::tag() const {
    // text() rather than value(): a blanked size field still has its last number as value, but
    // must give an empty attribute.
    return image_tag::build(m_ui->ComboBox1->currentText(), m_ui->SpinEdit1->text(),
                            m_ui->SpinEdit2->text(), m_ui->Edit1->text(), m_ui->SpinEdit3->text());
}

void TImage1::SpeedButton1Click() {
    // A name typed just before the click is loaded first, as if the pause had passed.
    m_watcher->flush();
    // Has to follow flush(): loading the waiting name rewrites the size fields that tag() reads.
    m_inserter.InsertAtSelectionStart(tag());
    accept();
}

void TImage1::SpeedButton2Click() {
    reject();
}
