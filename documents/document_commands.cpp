/*
 * Carries out the file commands by putting dialogs, reads, writes and journal updates in order
 * over DocumentOperations, whose context supplies the document state they share. Opening goes from
 * snapshot to the question about unsaved text, then to the choice of a file, the read and the
 * binding. Saving writes to the bound path, or goes through Save As when there is none. Writing a
 * large text turns the event loop, so a command can be entered again before the write returns.
 */
#include "documents/document_commands.h"

#include "core/document_state.h"
#include "core/ini_file.h"
#include "core/options.h"
#include "core/prompter.h"
#include "documents/document_file.h"
#include "documents/document_file_types.h"
#include "documents/document_operations.h"
#include "documents/journal_commands.h"
#include "documents/text_printer.h"
#include "editor/code_editor.h"
#include "platform/launcher.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// File types count from 1, in the order of document_file_types::filters().
constexpr int kHtmlFileType = 1;

// The labels in filters() already name their patterns in brackets, so the request hides the second
// list that the dialog filters by. fileType counts from 1, as typeOfFile() does.
Prompter::FileRequest fileRequest(Prompter::FileRequest::Kind kind, const QString& title,
                                  const QString& startPath, int fileType) {
    Prompter::FileRequest request;
    request.kind = kind;
    request.title = title;
    request.startPath = startPath;
    request.filters = document_file_types::filters();
    request.filterIndex = fileType;
    request.patternsHidden = true;
    return request;
}

} // namespace

void DocumentCommands::open() {
    openWith([this] { chooseAndOpen(); });
}

void DocumentCommands::openDropped(const QString& path) {
    // The lambda holds its own copy of the path, and the file's name stands in for the dialog's
    // filter choice: a dropped "style.css" is opened as type 5.
    openWith([this, path] { openChosen(path, document_file_types::typeOfFile(path)); });
}

// choose() runs at once when nothing is unsaved. Otherwise it runs after No, or after Yes when the
// save left the document unmodified.
template <typename Choose> void DocumentCommands::openWith(Choose choose) {
    DocumentContext& ctx = m_ops.context();
    // Taken before the question, so with the option on the text is archived even when the answer
    // is No and it is then replaced.
    m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
    if (ctx.state.documentModified) {
        const DocumentOperations::Answer answer = m_ops.confirm(QStringLiteral("TOpen1"));
        // "Да" goes on to the dialog only when the save wrote the file: a cancelled Save As or a
        // failed write must not lose the text.
        if (answer == DocumentOperations::Yes && saveBeforeDiscard())
            choose();
        else if (answer == DocumentOperations::No)
            choose();
        if (answer != DocumentOperations::Cancel)
            m_journal.rebuild();
    } else {
        choose();
    }
    // Reached after Cancel and after a failed read too. The refresh has to come after choose(),
    // because openChosen() leaves the HTML scheme selected.
    m_journal.rebuild();
    ctx.runCommand(CommandId::RefreshHighlighting);
}

void DocumentCommands::chooseAndOpen() {
    DocumentContext& ctx = m_ops.context();
    const Prompter::FileAnswer answer = ctx.prompter.chooseFile(
        ctx.window, fileRequest(Prompter::FileRequest::Kind::Open, tr("Открыть"),
                                ctx.state.openDialogPath, ctx.state.openFileType));
    if (!answer.accepted || answer.path.isEmpty())
        return;
    openChosen(answer.path, answer.filterIndex);
}

void DocumentCommands::openChosen(const QString& path, int fileType) {
    // Set before the read, so the next Open dialog starts with this type even if the file cannot
    // be read.
    m_ops.context().state.openFileType = fileType;
    if (!m_ops.readIntoEditor(path))
        return;
    // The editor holds the new file's text from here on. The binding must follow, or a later
    // save() would write that text to the former path.
    m_ops.addToJournal(path);
    m_ops.bindOpened(path);
    // HTML first; the refresh that follows applies the file type chosen in the dialog.
    m_ops.selectSchemeForFileType(kHtmlFileType);
}

bool DocumentCommands::save() {
    DocumentContext& ctx = m_ops.context();
    if (m_ops.writing())
        return false; // an auto-save tick while a save is being written
    if (ctx.state.documentPath.isEmpty()) {
        m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
        return saveAs();
    }
    const QString path = ctx.state.documentPath;
    // An empty name tells writeDocument() to make no archive copy. With a name, the copy and the
    // file are made from the same text, even if typing goes on during the write.
    const QString archiveName =
        ctx.options.copyFile ? m_ops.archiveName(DocumentOperations::untitledHtml()) : QString();
    if (!m_ops.writeDocument(path, ctx.state.encoding, archiveName))
        return false;
    m_ops.showFileName(DocumentOperations::fileNameOf(path), -1);
    // Keys typed while the file was written are not in it: the document stays modified.
    ctx.state.documentModified.set(m_ops.editedWhileWriting());
    ctx.state.lastSavedPath = path;
    return true;
}

bool DocumentCommands::saveBeforeDiscard() {
    // The result is not needed: a cancelled dialog, a failed write and keys typed during the write
    // each leave documentModified set, and the flag is what decides.
    save();
    return !m_ops.context().state.documentModified;
}

bool DocumentCommands::saveAs() {
    return saveAsIn(m_ops.context().state.encoding);
}

bool DocumentCommands::saveAsIn(text_encoding::TextEncoding encoding) {
    DocumentContext& ctx = m_ops.context();
    m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
    const Prompter::FileAnswer answer = ctx.prompter.chooseFile(
        ctx.window, fileRequest(Prompter::FileRequest::Kind::Save, tr("Сохранить как"),
                                ctx.state.saveDialogPath, ctx.state.saveFileType));
    if (!answer.accepted || answer.path.isEmpty())
        return false;
    ctx.state.saveFileType = answer.filterIndex;
    // The name is taken as typed: no extension is added.
    const QString path = answer.path;
    // Into Windows-1251 the text first takes "&#N;" for what that code page cannot hold, so that
    // the file holds what the editor shows; the encoding stays the old one if the write fails.
    const text_encoding::TextEncoding previous = ctx.state.encoding;
    if (encoding != previous)
        m_ops.setEncoding(encoding);
    if (!m_ops.writeDocument(path, encoding)) {
        if (encoding != previous)
            m_ops.setEncoding(previous);
        return false;
    }
    // Bound after the write, so a failed Save As leaves documentPath and the shown name at the
    // former file.
    ctx.state.bind(path);
    ctx.state.lastSavedPath = path;
    m_ops.showFileName(DocumentOperations::fileNameOf(path), -1);
    ctx.state.documentModified.set(m_ops.editedWhileWriting());
    m_ops.addToJournal(path);
    m_journal.rebuild();
    ctx.runCommand(CommandId::RefreshHighlighting);
    return true;
}

void DocumentCommands::reopenIn(text_encoding::TextEncoding encoding) {
    DocumentContext& ctx = m_ops.context();
    const QString path = ctx.state.documentPath;
    if (path.isEmpty()) {
        ctx.prompter.message(ctx.window, Prompter::Icon::Information, tr("Кодировка"),
                             tr("Документ ещё не сохранён в файл: открывать заново нечего."));
        return;
    }
    if (ctx.state.documentModified &&
        !m_ops.askYesNo(QStringLiteral("ReopenQuestion"), tr("Открыть заново"),
                        tr("Документ был изменён, изменения будут утеряны. Открыть файл \"%1\" "
                           "заново в кодировке %2?")
                            .arg(path, text_encoding::name(encoding))))
        return;
    // Has to come before the read, while the editor still holds the text that is about to be
    // replaced.
    m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
    // Giving the encoding switches detection off, so the bytes are decoded as asked even where
    // detection would choose differently.
    if (!m_ops.readIntoEditor(path, encoding))
        return;
    m_ops.showFileName(DocumentOperations::fileNameOf(path), -1);
    // Cleared after the read, because setEncoding() inside it can set the flag: on the way from
    // UTF-8 to Windows-1251 it first turns characters of the old text into references.
    ctx.state.documentModified.set(false);
}

void DocumentCommands::print() {
    DocumentContext& ctx = m_ops.context();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ctx.state.documentFileName);
    // The dialog works on this printer object, so the name in the error message below is that of
    // the printer chosen in it.
    QPrintDialog dialog(&printer, ctx.window);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (ctx.prompter.exec(dialog) != QDialog::Accepted)
        return;
    if (!printEditor(ctx.editor, printer))
        ctx.prompter.message(
            ctx.window, Prompter::Icon::Error, tr("Печать"),
            tr("Не удалось начать печать на принтере \"%1\".").arg(printer.printerName()));
}

void DocumentCommands::openInNewWindow() {
    DocumentContext& ctx = m_ops.context();
    const QString main = QStringLiteral("MAIN");
    ctx.ini.writeInteger(main, QStringLiteral("OpenFile"), 1);
    const Prompter::FileAnswer answer = ctx.prompter.chooseFile(
        ctx.window, fileRequest(Prompter::FileRequest::Kind::Open, tr("Открыть в новом окне"),
                                ctx.state.newWindowDialogPath, ctx.state.newWindowFileType));
    if (!answer.accepted || answer.path.isEmpty())
        return;
    // Kept apart from the Open dialog's path and type, and set after the checks above, so a
    // cancelled dialog leaves both as they were.
    ctx.state.newWindowDialogPath = answer.path;
    ctx.state.newWindowFileType = answer.filterIndex;
    ctx.ini.writeString(main, QStringLiteral("FileName"), answer.path);
    // That copy reopens "FileName" at its start-up; a failed start is silent.
    launcher().startSecondCopy();
}
