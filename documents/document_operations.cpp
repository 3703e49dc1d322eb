/*
 * Does the work behind the document commands: it moves text between the editor, files, the archive
 * and the journal, and keeps the encoding, line ends and modified flag in DocumentState in step.
 * Reading sets the encoding before the text arrives and the line ends after it. Writing encodes
 * one copy of the text, on a worker thread when it is large. File names and the file's form reach
 * the window as signals of DocumentsController, while questions and errors go through the
 * prompter.
 */
#include "documents/document_operations.h"

#include "core/cp1251.h"
#include "core/document_state.h"
#include "core/file_save.h"
#include "core/options.h"
#include "core/prompter.h"
#include "documents/background_work.h"
#include "documents/document_file.h"
#include "documents/document_load.h"
#include "documents/documents_controller.h"
#include "documents/interrupted_save_offer.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

// Members are initialised in the order of their declaration, so m_ctx has to be declared before
// m_archive and m_journal, which read its folder. The report callback captures this, so the object
// must stay at its address while the archive can call it.
DocumentOperations::DocumentOperations(DocumentContext context, DocumentsController& notices)
    : m_ctx(std::move(context)), m_notices(notices),
      m_archive(m_ctx.folder.file(QStringLiteral("Archive")),
                [this](const QString& path, const QString& reason) {
                    m_ctx.prompter.fileError(
                        m_ctx.window, path,
                        tr("архивная копия не записана (%1); это сообщение больше не появится")
                            .arg(reason));
                }),
      m_journal(m_ctx.folder.file(QStringLiteral("History.dat"))) {}

// Reading and writing must agree on this folder: writeDocument() passes it for the safety copy,
// and readIntoEditor() passes it when it looks for a save that was cut off.
QString DocumentOperations::safetyCopyFolder() const {
    return m_ctx.folder.file(QStringLiteral("Recovery"));
}

QString DocumentOperations::untitledHtml() {
    return tr("Безымянный.html");
}

QString DocumentOperations::untitledCss() {
    return tr("Безымянный.css");
}

QString DocumentOperations::untitledPhp() {
    return tr("Безымянный.phtml");
}

void DocumentOperations::showFileName(const QString& name, int width) {
    emit m_notices.documentFileNameShown(name, width);
}

// Has a side effect: when the status panel is blank, the untitled name is not just returned but
// shown as well.
QString DocumentOperations::archiveName(const QString& untitledName) {
    QString name = m_ctx.documentFileName();
    if (name.isEmpty()) {
        name = untitledName;
        showFileName(name, -1);
    }
    return name;
}

bool DocumentOperations::takeSnapshot(const QString& untitledName, ArchiveSnapshot::Report report) {
    const QString name = archiveName(untitledName);
    return m_archive.write(name, m_ctx.editor.editorText(), report, m_ctx.state.encoding);
}

void DocumentOperations::takeSnapshotIfWanted(const QString& untitledName) {
    // The result is dropped, so a failed snapshot does not stop the command that asked for it.
    if (m_ctx.options.copyFile)
        takeSnapshot(untitledName);
}

bool DocumentOperations::readIntoEditor(const QString& path,
                                        std::optional<text_encoding::TextEncoding> encoding) {
    // Remembered because the callback below changes the state's encoding before the text has been
    // read successfully.
    const text_encoding::TextEncoding before = m_ctx.state.encoding;
    // A save of this file that was cut off is settled before its bytes are read.
    interrupted_save_offer::offerFor(*this, path, safetyCopyFolder());
    // The characters the document may hold are set once the encoding is known, before the text
    // arrives.
    const DocumentLoad read =
        readDocumentInto(path, m_ctx.editor, encoding,
                         [this](text_encoding::TextEncoding found) { setEncoding(found); });
    if (!read.ok) {
        // A file that cannot be opened fails before the callback, with the encoding untouched. A
        // failure in the second pass comes after it, and the old encoding has to be put back.
        if (!(m_ctx.state.encoding == before))
            setEncoding(before);
        m_ctx.prompter.fileError(m_ctx.window, path,
                                 tr("файл не прочитан (%1); документ не изменён").arg(read.error));
        return false;
    }
    // Set on success alone, so a failed read leaves the former document's line ends in place.
    setLineEnds(read.lineEnd, read.finalLineBreak);
    // The caret is at the top already (loadPieces): placing it again would lay the first line
    // out once more, seconds for a minified page on one line.
    if (read.replaced)
        m_ctx.prompter.fileError(
            m_ctx.window, path,
            tr("файл не является текстом %1: недопустимые байты показаны знаком \uFFFD и будут "
               "так записаны при сохранении")
                .arg(text_encoding::name(read.encoding)));
    return true;
}

void DocumentOperations::setEncoding(text_encoding::TextEncoding encoding) {
    const editor_text::Characters characters =
        encoding.isUtf8() ? editor_text::Characters::Any : editor_text::Characters::Windows1251;
    // Worked out before setCharacters(), which replaces the value compared here. A change between
    // UTF-8 with and without a BOM is not narrowing and leaves the text alone.
    const bool narrowing = characters == editor_text::Characters::Windows1251 &&
                           m_ctx.editor.characters() == editor_text::Characters::Any;
    m_ctx.state.encoding = encoding;
    m_ctx.editor.setCharacters(characters);
    // What the editor shows is what is saved: characters Windows-1251 cannot hold become "&#N;".
    if (narrowing) {
        const QString text = m_ctx.editor.editorText();
        const QString references = cp1251::toCharacterReferences(text);
        // Text that Windows-1251 can hold as it is stays untouched, and the modified flag with it.
        if (references != text) {
            m_ctx.editor.setEditorText(references);
            m_ctx.state.documentModified.set(true);
        }
    }
    showFileForm();
}

void DocumentOperations::setLineEnds(line_ends::LineEnd lineEnd, bool finalLineBreak) {
    m_ctx.state.lineEnd = lineEnd;
    m_ctx.state.finalLineBreak = finalLineBreak;
    showFileForm();
}

void DocumentOperations::convertLineEnds(line_ends::LineEnd lineEnd) {
    // Choosing the line end already in use must not mark the document modified.
    if (m_ctx.state.lineEnd == lineEnd)
        return;
    // The editor's text does not change: the new line end takes effect when encodedDocument()
    // builds the file, hence the modified flag below.
    setLineEnds(lineEnd, m_ctx.state.finalLineBreak);
    m_ctx.state.documentModified.set(true);
}

void DocumentOperations::showFileForm() {
    emit m_notices.fileFormShown(text_encoding::name(m_ctx.state.encoding) + QStringLiteral(" · ") +
                                 line_ends::name(m_ctx.state.lineEnd));
}

namespace {

// The document's bytes (UTF-8, as the editor holds them) as a file in an encoding: every line
// followed by the document's line end (the last one only when the file had one).
QByteArray encodedDocument(const QByteArray& utf8, text_encoding::TextEncoding encoding,
                           const DocumentState& state) {
    QByteArray bytes;
    if (!encoding.isUtf8()) {
        bytes = editor_text::windows1251Lines(utf8);
    } else {
        // Five more bytes hold a three-byte BOM and the closing CR LF.
        bytes.reserve(utf8.size() + 5);
        if (encoding.hasBom)
            bytes += text_encoding::kBom;
        bytes += utf8;
        bytes += "\r\n";
    }
    // Comes last, when each line ends in CR LF. With LF line ends and no final break, "a", CR LF,
    // "b", CR LF becomes "a", LF, "b".
    line_ends::toFileForm(bytes, state.lineEnd, state.finalLineBreak);
    return bytes;
}

} // namespace

bool DocumentOperations::writeDocument(const QString& path, text_encoding::TextEncoding encoding,
                                       const QString& archiveName) {
    const QString archivePath = archiveName.isEmpty() ? QString() : m_archive.fileFor(archiveName);
    const text_encoding::TextEncoding archiveEncoding = m_ctx.state.encoding;
    const QString backupFolder = safetyCopyFolder();
    // One copy of the text as it is now; what is typed from here on waits for the next save.
    const QByteArray text = m_ctx.editor.documentUtf8();
    QString error;
    QString archiveError;
    // A copy, because the window stays alive during a background write and the state could change
    // while the worker reads it.
    const DocumentState form = m_ctx.state;
    // May run on the worker thread, so it shows no message and hands errors back as strings. These
    // are read after the thread has been joined, which also keeps the captured locals alive long
    // enough.
    const auto job = [&] {
        const QByteArray bytes = encodedDocument(text, encoding, form);
        // The archive copy keeps the document's encoding: the same bytes.
        if (!archivePath.isEmpty())
            archiveError =
                m_archive.writeBytes(archivePath, encodedDocument(text, archiveEncoding, form));
        error = saveFileKeepingIdentity(path, bytes, backupFolder);
    };
    m_editedWhileWriting = false;
    // Connected just for the time of the write. Callers take the flag as the new modified state,
    // so that text typed meanwhile still counts as unsaved.
    const QMetaObject::Connection edits = QObject::connect(&m_ctx.editor, &CodeEditor::textEdited,
                                                           [this] { m_editedWhileWriting = true; });
    // The limit is 1,048,576 bytes of UTF-8, not characters: 600,000 Cyrillic letters take
    // 1,200,000 bytes and go to the worker, while 300,000 take 600,000 and are written right here,
    // with no events handled meanwhile.
    constexpr qsizetype kBackgroundBytes = qsizetype(1) << 20;
    if (text.size() >= kBackgroundBytes) {
        // Raised while the event loop turns, so that save() can turn away a call that arrives from
        // inside it.
        m_writing = true;
        runKeepingWindowAlive(job, &m_ctx.editor);
        m_writing = false;
    } else {
        job();
    }
    QObject::disconnect(edits);
    // A failed archive copy is reported but does not make the save fail; the return value depends
    // on the document's own file.
    if (!archiveError.isEmpty())
        m_archive.reportFailure(archivePath, archiveError);
    if (error.isEmpty())
        return true;
    m_ctx.prompter.fileError(m_ctx.window, path,
                             tr("файл не записан (%1); документ не сохранён").arg(error));
    return false;
}

void DocumentOperations::restoreText(const QString& path, text_encoding::TextEncoding encoding,
                                     const QString& text) {
    // Comes before loadText(), so that the editor accepts the characters of the restored text.
    setEncoding(encoding);
    setLineEnds(line_ends::LineEnd::CrLf, true);
    m_ctx.editor.loadText(text);
    m_ctx.editor.clearUndoHistory();
    m_ctx.editor.setCursorPosition(0, 0);
    if (path.isEmpty()) {
        // Without a path the next save() goes to Save As.
        m_ctx.state.documentPath.clear();
        showFileName(untitledHtml(), 105);
    } else {
        m_ctx.state.bind(path);
        showFileName(fileNameOf(path), -1);
    }
    // The restored text counts as unsaved, so openWith() asks before replacing it.
    m_ctx.state.documentModified.set(true);
}

void DocumentOperations::bindOpened(const QString& path) {
    m_ctx.state.bind(path);
    showFileName(fileNameOf(path), -1);
    // Also clears a flag that setEncoding() may have set while the file was being read, so this
    // has to follow a successful readIntoEditor().
    m_ctx.state.documentModified.set(false);
    m_ctx.state.lastOpenedPath = path;
}

void DocumentOperations::placeLines(const QStringList& lines) {
    // Templates are Windows-1251 documents with CR LF line ends.
    setEncoding({});
    setLineEnds(line_ends::LineEnd::CrLf, true);
    // Each line gets its own CR LF: "a" and "b" become "a", CR LF, "b", CR LF, and an empty list
    // gives a single CR LF. The path and the shown name are left to the caller.
    m_ctx.editor.loadLines(
        cp1251::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    m_ctx.editor.clearUndoHistory();
    m_ctx.editor.setCursorPosition(0, 0);
}

DocumentOperations::Answer DocumentOperations::confirm(const QString& windowName,
                                                       bool centreOnScreen) {
    QDialog* window = m_ctx.programWindow ? m_ctx.programWindow(windowName) : nullptr;
    // Without a window to ask in, the answer is Cancel, so a caller does not discard text unasked.
    if (!window)
        return Cancel;
    if (centreOnScreen) {
        QScreen* screen = m_ctx.window ? m_ctx.window->screen() : QGuiApplication::primaryScreen();
        // Centres the window by its own middle: on a free area of 1920 by 1040 at 0,0 the centre
        // is 959,519, and a window of 400 by 200 has 199,99, so it moves to 760,420.
        if (screen)
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    const int result = m_ctx.prompter.exec(*window);
    window->hide();
    // Results other than Yes and No, such as that of a window closed with Esc, count as Cancel.
    return result == Yes ? Yes : result == No ? No : Cancel;
}

void DocumentOperations::selectSchemeForFileType(int fileType) {
    HighlightSchemes* schemes = m_ctx.schemes ? m_ctx.schemes() : nullptr;
    if (!schemes)
        return;
    // The numbers are the positions in document_file_types. Types 1, 2 and 6 share the HTML
    // scheme, so PHP files and files of no known type get it too.
    const SchemeId id = fileType == 3   ? SchemeId::Js
                        : fileType == 4 ? SchemeId::Sql
                        : fileType == 5 ? SchemeId::Css
                                        : SchemeId::Html;
    m_ctx.editor.setHighlighter(&schemes->scheme(id));
}

bool DocumentOperations::askYesNo(const QString& objectName, const QString& title,
                                  const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    m_ctx.window);
    box.setObjectName(objectName);
    box.button(QMessageBox::Yes)->setText(tr("Да"));
    box.button(QMessageBox::No)->setText(tr("Нет"));
    // Enter alone picks No, and a result other than Yes counts as a refusal, so a question about
    // losing changes needs a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return m_ctx.prompter.exec(box) == QMessageBox::Yes;
}

void DocumentOperations::addToJournal(const QString& path) {
    reportJournalError(m_journal.add(path));
}

void DocumentOperations::reportJournalError(const QString& error) {
    // Once per run: with a read-only program folder it would come at every Open and Save As.
    if (error.isEmpty() || m_journalErrorReported)
        return;
    m_journalErrorReported = true;
    m_ctx.prompter.fileError(
        m_ctx.window, m_journal.filePath(),
        tr("журнал не записан (%1); это сообщение больше не появится").arg(error));
}

QString DocumentOperations::fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}
