#include "editor/main_editor.h"

#include "core/document_state.h"
#include "core/file_read.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "editor/find_replace_dialog.h"
#include "editor/go_to_line_dialog.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPreferredCursorSize = 32; // the usual default cursor size

// The hot spot of image `index` when the bytes are a Windows cursor (ICO layout, type 2).
std::optional<QPoint> cursorHotSpot(const QByteArray& bytes, int index) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype entry = 6 + 16 * qsizetype(index);
    if (bytes.size() < entry + 16 || qFromLittleEndian<quint16>(data + 2) != 2)
        return std::nullopt;
    return QPoint(qFromLittleEndian<quint16>(data + entry + 4),
                  qFromLittleEndian<quint16>(data + entry + 6));
}

// Reads a cursor file: a Windows cursor or icon, or any picture Qt can read. Of several images
// the one nearest the usual cursor size is used, at its own size.
std::optional<QCursor> loadCursorFile(const QString& path) {
    FileRead file = readWholeFile(path);
    if (!file.ok)
        return std::nullopt;
    QByteArray bytes = std::move(file.bytes);
    for (const QByteArray& format : {QByteArray("ico"), QByteArray()}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        QImage best;
        int bestIndex = 0;
        const int count = std::max(reader.imageCount(), 1);
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !reader.jumpToImage(i))
                break;
            const QImage image = reader.read();
            if (image.isNull())
                continue;
            if (best.isNull() || std::abs(image.width() - kPreferredCursorSize) <
                                     std::abs(best.width() - kPreferredCursorSize)) {
                best = image;
                bestIndex = i;
            }
        }
        if (best.isNull())
            continue;
        QPoint hot = QPoint(best.width() / 2, best.height() / 2);
        if (const auto fromFile = format.isEmpty() ? std::nullopt : cursorHotSpot(bytes, bestIndex))
            hot = QPoint(std::min(fromFile->x(), best.width() - 1),
                         std::min(fromFile->y(), best.height() - 1));
        return QCursor(QPixmap::fromImage(best), hot.x(), hot.y());
    }
    return std::nullopt;
}

// Find and replace on the main editor. Positions go through Scintilla's own positions so that
// nothing costs time in proportion to the document.
class EditorSearchTarget : public SearchTarget {
public:
    explicit EditorSearchTarget(CodeEditor& editor) : m_editor(editor) {}

    int lineCount() const override { return m_editor.lines(); }
    QString line(int index) const override { return m_editor.line(index); }
    TextPosition caret() const override {
        TextPosition p;
        m_editor.getCursorPosition(&p.line, &p.column);
        return p;
    }
    TextPosition anchor() const override {
        TextPosition p;
        m_editor.lineIndexFromPosition(
            int(m_editor.SendScintilla(QsciScintillaBase::SCI_GETANCHOR)), &p.line, &p.column);
        return p;
    }
    void select(const TextMatch& m, bool caretAtEnd) override {
        const int end = m.column + m.length;
        if (caretAtEnd)
            m_editor.setSelection(m.line, m.column, m.line, end);
        else
            m_editor.setSelection(m.line, end, m.line, m.column);
    }
    void clearSelection() override {
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                               m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    void replaceSelection(const QString& text, bool caretAtEnd) override {
        const long start = m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long selected =
            m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) - start;
        const long before = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        m_editor.setSelectedText(text);
        // The editor may rewrite what is inserted (tabs, characters outside the code page), so
        // the end comes from the change in length.
        const long end =
            start + selected + m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - before;
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, caretAtEnd ? end : start);
    }

private:
    CodeEditor& m_editor;
};

} // namespace

int lineNumberGutterWidth(bool lineNumbersShown, int lineCount) {
    if (!lineNumbersShown)
        return 0;
    if (lineCount <= 1000)
        return 30;
    if (lineCount <= 10000)
        return 40;
    if (lineCount <= 100000)
        return 50;
    return 60;
}

QString positionText(int caretLine, int caretColumn) {
    return QStringLiteral("%1 : %2").arg(caretLine + 1).arg(caretColumn);
}

QString sizeText(qint64 length, const QLocale& locale) {
    // Whole and thousandths digits exactly, rather than through a double: the number never needs
    // more than 15 significant digits for a text that fits in memory.
    QString number = QString::number(length / 1000);
    QString fraction = QStringLiteral("%1").arg(length % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        number += locale.decimalPoint() + fraction;
    return number + QCoreApplication::translate("MainEditorController", " КБ.");
}

MainEditorController::MainEditorController(MainEditorContext context, QObject* parent)
    : QObject(parent), m_ctx(std::move(context)) {
    CodeEditor& e = m_ctx.editor;

    // The window's commands own their keys (Ctrl+Z runs Undo and sets the modified mark, Ctrl+U
    // and Ctrl+L are the window's): the editor gives up its own binding of any such key, so its
    // shortcut override lets the command run.
    for (QsciCommand* command : e.standardCommands()->commands()) {
        for (const QKeySequence& key : m_ctx.windowShortcuts) {
            const int combined = key.isEmpty() ? 0 : key[0].toCombined();
            if (combined == 0)
                continue;
            if (command->key() == combined)
                command->setKey(0);
            if (command->alternateKey() == combined)
                command->setAlternateKey(0);
        }
    }

    connect(&e, &CodeEditor::textEdited, this, &MainEditorController::handleChange);
    connect(&e, &QsciScintilla::selectionChanged, this, &MainEditorController::updatePositionPanel);
    e.installEventFilter(this);
    m_viewport = e.viewport();
    m_viewport->installEventFilter(this);
}

MainEditorController::~MainEditorController() = default;

void MainEditorController::handleChange() {
    updateLineNumberGutter();
    const QString& path = m_ctx.document.documentPath;
    if (m_ctx.setDocumentFileName)
        m_ctx.setDocumentFileName(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    updatePositionPanel();
    if (m_ctx.sizePanel)
        m_ctx.sizePanel->setText(sizeText(textLength(), QLocale()));
    m_ctx.document.documentModified.set(true);
}

void MainEditorController::updateLineNumberGutter() {
    const int width = lineNumberGutterWidth(m_ctx.document.lineNumbersShown, m_ctx.editor.lines());
    // Runs on every key: a new width redraws the gutter and its marker, so only when it changes.
    if (m_ctx.editor.gutterWidth() != width)
        m_ctx.editor.setGutterWidth(width);
}

void MainEditorController::updatePositionPanel() {
    if (m_ctx.positionPanel)
        m_ctx.positionPanel->setText(
            positionText(m_ctx.editor.caretLine(), m_ctx.editor.caretColumn()));
}

qint64 MainEditorController::textLength() const {
    // The editor's own count: asking Scintilla for characters would have it build a UTF-16
    // index over the whole text (hundreds of milliseconds on a large file).
    return m_ctx.editor.editorTextLength();
}

// --- Events ----------------------------------------------------------------------------------

bool MainEditorController::eventFilter(QObject* watched, QEvent* event) {
    CodeEditor& e = m_ctx.editor;
    if (watched == &e) {
        if (event->type() == QEvent::KeyPress)
            return handleKeyDown(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease)
            updatePositionPanel();
    } else if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::MouseMove:
            handleMouseMove();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e.activeLine() != -1) // clearing the mark touches the whole text
                e.setActiveLine(-1);
            break;
        case QEvent::MouseButtonRelease:
            updatePositionPanel();
            break;
        case QEvent::CursorChange:
            // Scintilla sets its own shapes as the mouse moves; the loaded cursor stays.
            if (m_customCursor && !m_applyingCursor &&
                e.viewport()->cursor().shape() != Qt::BitmapCursor)
                applyCustomCursor();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MainEditorController::handleKeyDown(QKeyEvent* key) {
    updatePositionPanel();
    if (m_forwardingKey || !(key->modifiers() & Qt::ControlModifier))
        return false;
    const int code = key->key();
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && m_ctx.runCommand) {
        // The editor binds no Ctrl+Enter, so the key adds no line break.
        m_ctx.runCommand(CommandId::InsertLineBreak);
    } else if (code == Qt::Key_Space) {
        if (m_ctx.runCommand)
            m_ctx.runCommand(CommandId::InsertHtmlSpace);
        // The editor types the space only when the key carries its text; the X server sends
        // Ctrl+Space without it, so the editor is given the same key with the space.
        if (key->text() != QLatin1String(" ")) {
            QKeyEvent withSpace(QEvent::KeyPress, code, key->modifiers(), QStringLiteral(" "),
                                key->isAutoRepeat(), ushort(key->count()));
            m_forwardingKey = true;
            QCoreApplication::sendEvent(&m_ctx.editor, &withSpace);
            m_forwardingKey = false;
            return true;
        }
    }
    return false;
}

void MainEditorController::handleMouseMove() {
    const QString path = QDir(m_ctx.programFolder).filePath(QStringLiteral("cursor1.cur"));
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const QDateTime modified = info.lastModified();
    if (!m_cursorFile || m_cursorFile->modified != modified || m_cursorFile->size != info.size()) {
        m_cursorFile = CursorFile{modified, info.size(), loadCursorFile(path)};
        if (m_cursorFile->cursor) {
            m_customCursor = m_cursorFile->cursor;
            applyCustomCursor();
        }
    }
    if (!m_cursorFile->cursor) {
        // Once per change of the file: a message at every mouse movement would make the
        // editor unusable.
        if (m_cursorFile->reported)
            return;
        m_cursorFile->reported = true;
        m_ctx.prompter.message(
            m_ctx.editor.window(), Prompter::Icon::Information, QCoreApplication::applicationName(),
            QCoreApplication::translate("MainEditorController", "Cursor not loaded"));
    } else if (m_ctx.editor.viewport()->cursor().shape() != Qt::BitmapCursor) {
        applyCustomCursor();
    }
}

void MainEditorController::applyCustomCursor() {
    m_applyingCursor = true;
    m_ctx.editor.viewport()->setCursor(*m_customCursor);
    m_applyingCursor = false;
}

// --- Go to line ------------------------------------------------------------------------------

void MainEditorController::goToLine() {
    GoToLineDialog* dialog = m_ctx.goToLineWindow ? m_ctx.goToLineWindow() : nullptr;
    if (!dialog)
        return;
    CodeEditor& e = m_ctx.editor;
    const int lines = e.lineCount();
    dialog->prepare(lines);
    const int result = m_ctx.prompter.exec(*dialog);
    dialog->hide();
    if (result != QDialog::Accepted)
        return;
    const int value = dialog->value();
    // The column stays; the editor drops the trailing spaces of the line the caret leaves.
    e.setCaretLine(std::clamp(value - 1, 0, lines - 1));
    e.ensureCursorVisible();
    // One line: the field was disabled and no line is marked.
    if (lines > 1)
        e.setActiveLine(value - 1);
    e.setFocus();
}

// --- Find and replace ------------------------------------------------------------------------

void MainEditorController::showFind() {
    showDialog(ensureDialog(m_find, false));
}

void MainEditorController::showReplace() {
    showDialog(ensureDialog(m_replace, true));
}

FindReplaceDialog* MainEditorController::findDialog() const {
    return m_find;
}

FindReplaceDialog* MainEditorController::replaceDialog() const {
    return m_replace;
}

FindReplaceDialog* MainEditorController::ensureDialog(QPointer<FindReplaceDialog>& slot,
                                                      bool replace) {
    if (slot)
        return slot;
    auto* dialog = new FindReplaceDialog(replace ? FindReplaceDialog::Mode::Replace
                                                 : FindReplaceDialog::Mode::Find,
                                         m_ctx.editor.window());
    connect(dialog, &FindReplaceDialog::findNextRequested, this,
            [this, dialog] { findNext(dialog); });
    connect(dialog, &FindReplaceDialog::replaceRequested, this,
            [this, dialog] { replaceNext(dialog); });
    connect(dialog, &FindReplaceDialog::replaceAllRequested, this,
            [this, dialog] { replaceAll(dialog); });
    slot = dialog;
    return dialog;
}

void MainEditorController::showDialog(FindReplaceDialog* dialog) {
    // Near the editor's top-left corner; at the screen origin when that point is off the screen.
    QPoint at = m_ctx.editor.mapToGlobal(QPoint(0, 0));
    if (!QGuiApplication::screenAt(at))
        at = QGuiApplication::primaryScreen()
                 ? QGuiApplication::primaryScreen()->geometry().topLeft()
                 : QPoint(0, 0);
    dialog->move(at);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainEditorController::findAgain(bool down) {
    if (!m_lastSearch || m_lastSearch->text.isEmpty()) {
        showFind();
        return;
    }
    SearchOptions options = *m_lastSearch;
    options.down = down;
    EditorSearchTarget target(m_ctx.editor);
    if (!::findNext(target, options))
        reportNotFound(m_ctx.editor.window());
}

void MainEditorController::findNext(FindReplaceDialog* dialog) {
    m_lastSearch = dialog->options();
    EditorSearchTarget target(m_ctx.editor);
    if (!::findNext(target, dialog->options()))
        reportNotFound(dialog);
}

void MainEditorController::replaceNext(FindReplaceDialog* dialog) {
    m_lastSearch = dialog->options();
    EditorSearchTarget target(m_ctx.editor);
    if (!::replaceNext(target, dialog->options()))
        reportNotFound(dialog);
}

void MainEditorController::replaceAll(FindReplaceDialog* dialog) {
    m_lastSearch = dialog->options();
    EditorSearchTarget target(m_ctx.editor);
    m_ctx.editor.beginUndoAction(); // one undo step for the lot
    const int count = ::replaceAll(target, dialog->options());
    m_ctx.editor.endUndoAction();
    if (count == 0)
        reportNotFound(dialog);
}

void MainEditorController::reportNotFound(QWidget* parent) {
    // A message box of its own (a single "Yes" button), shown through the Prompter's exec.
    QMessageBox box(QMessageBox::Information, tr("Information"),
                    tr("Заданный Вами текст не найден!"), QMessageBox::Yes, parent);
    box.setObjectName(QStringLiteral("TextNotFound"));
    // Its button keeps the English "Yes" even with Qt's Russian texts loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    m_ctx.prompter.exec(box);
}
