#include "documents/document_commands.h"

#include "core/atomic_file.h"
#include "core/document_state.h"
#include "core/ini_file.h"
#include "core/options.h"
#include "core/prompter.h"
#include "documents/background_work.h"
#include "documents/document_file.h"
#include "documents/document_file_types.h"
#include "documents/document_operations.h"
#include "documents/text_printer.h"
#include "editor/code_editor.h"
#include "platform/launcher.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr int kJournalRebuild = 111;
constexpr int kRefreshHighlighting = 115;
constexpr int kHtmlFileType = 1;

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
    DocumentContext& ctx = m_ops.context();
    m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
    if (ctx.state.documentModified) {
        const DocumentOperations::Answer answer = m_ops.confirm(QStringLiteral("TOpen1"));
        // "Да" goes on to the dialog only when the save wrote the file: a cancelled Save As or a
        // failed write must not lose the text.
        if (answer == DocumentOperations::Yes && m_ops.saveThroughCommand())
            chooseAndOpen();
        else if (answer == DocumentOperations::No)
            chooseAndOpen();
        if (answer != DocumentOperations::Cancel)
            ctx.runCommand(kJournalRebuild);
    } else {
        chooseAndOpen();
    }
    ctx.runCommand(kJournalRebuild);
    ctx.runCommand(kRefreshHighlighting);
}

void DocumentCommands::chooseAndOpen() {
    DocumentContext& ctx = m_ops.context();
    const Prompter::FileAnswer answer = ctx.prompter.chooseFile(
        ctx.window, fileRequest(Prompter::FileRequest::Kind::Open, tr("Открыть"),
                                ctx.state.openDialogPath, ctx.state.openFileType));
    if (!answer.accepted || answer.path.isEmpty())
        return;
    ctx.state.openFileType = answer.filterIndex;
    const QString path = answer.path;
    if (!m_ops.readIntoEditor(path))
        return;
    m_ops.addToJournal(path);
    m_ops.bindOpened(path);
    // HTML first; the refresh that follows applies the file type chosen in the dialog.
    m_ops.selectSchemeForFileType(kHtmlFileType);
}

bool DocumentCommands::save() {
    DocumentContext& ctx = m_ops.context();
    if (m_writing)
        return false; // an auto-save tick while a save is being written
    if (ctx.state.documentPath.isEmpty()) {
        m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
        return saveAs();
    }
    const QString path = ctx.state.documentPath;
    const QString archiveName =
        ctx.options.copyFile ? m_ops.archiveName(DocumentOperations::untitledHtml()) : QString();
    const QString error = writeDocument(path, archiveName);
    if (!error.isEmpty()) {
        ctx.prompter.fileError(ctx.window, path,
                               tr("файл не записан (%1); документ не сохранён").arg(error));
        return false;
    }
    ctx.setDocumentFileName(DocumentOperations::fileNameOf(path), -1);
    // Keys typed while the file was written are not in it: the document stays modified.
    ctx.state.documentModified = m_editedWhileWriting;
    ctx.state.lastSavedPath = path;
    return true;
}

QString DocumentCommands::writeDocument(const QString& path, const QString& archiveName) {
    DocumentContext& ctx = m_ops.context();
    ArchiveSnapshot& archive = m_ops.archive();
    const QString archivePath = archiveName.isEmpty() ? QString() : archive.fileFor(archiveName);
    // One copy of the text as it is now; what is typed from here on waits for the next save.
    const QByteArray text = ctx.editor.documentUtf8();
    QString error;
    QString archiveError;
    const auto job = [&] {
        const QByteArray bytes = editor_text::windows1251Lines(text);
        if (!archivePath.isEmpty())
            archiveError = archive.writeBytes(archivePath, bytes);
        error = writeFileAtomically(path, bytes);
    };
    m_editedWhileWriting = false;
    const QMetaObject::Connection edits = QObject::connect(&ctx.editor, &CodeEditor::textEdited,
                                                           [this] { m_editedWhileWriting = true; });
    constexpr qsizetype kBackgroundBytes = qsizetype(1) << 20;
    if (text.size() >= kBackgroundBytes) {
        m_writing = true;
        runKeepingWindowAlive(job, &ctx.editor);
        m_writing = false;
    } else {
        job();
    }
    QObject::disconnect(edits);
    if (!archiveError.isEmpty())
        archive.reportFailure(archivePath, archiveError);
    return error;
}

bool DocumentCommands::saveAs() {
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
    const QString error = writeDocumentFile(path, ctx.editor.editorText());
    if (!error.isEmpty()) {
        ctx.prompter.fileError(ctx.window, path,
                               tr("файл не записан (%1); документ не сохранён").arg(error));
        return false;
    }
    ctx.state.bind(path);
    ctx.state.lastSavedPath = path;
    ctx.setDocumentFileName(DocumentOperations::fileNameOf(path), -1);
    ctx.state.documentModified = false;
    m_ops.addToJournal(path);
    ctx.runCommand(kJournalRebuild);
    ctx.runCommand(kRefreshHighlighting);
    return true;
}

void DocumentCommands::print() {
    DocumentContext& ctx = m_ops.context();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ctx.state.documentFileName);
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
    ctx.state.newWindowDialogPath = answer.path;
    ctx.state.newWindowFileType = answer.filterIndex;
    ctx.ini.writeString(main, QStringLiteral("FileName"), answer.path);
    // That copy reopens "FileName" at its start-up; a failed start is silent.
    launcher().startSecondCopy();
}
