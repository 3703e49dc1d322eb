/*
 * Guards unsaved text against an abrupt end of the program. A timer calls keep(), which makes the
 * recovery file follow the modified mark: written while it is set, removed when it is not.
 * Auto-save refreshes that file before it touches the document itself. At start-up offerRestore()
 * goes through what earlier runs left, drops texts already in their files and asks about the
 * others until one is accepted.
 */
#include "documents/recovery_controller.h"

#include "core/document_state.h"
#include "core/prompter.h"
#include "documents/document_commands.h"
#include "documents/document_file.h"
#include "documents/document_operations.h"
#include "documents/interrupted_save_offer.h"
#include "editor/code_editor.h"

#include <QFile>
#include <QLocale>
#include <QTimer>

RecoveryController::RecoveryController(DocumentOperations& operations, DocumentCommands& files,
                                       RecoveryStore store, QObject* parent)
    : QObject(parent), m_ops(operations), m_files(files), m_store(std::move(store)) {
    setObjectName(QStringLiteral("Recovery"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("RecoveryTimer"));
    // In milliseconds: once a minute, so a crash costs about the last minute of typing at most
    // while the writes succeed.
    m_timer->setInterval(60000);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::keep);
    m_timer->start();
}

// Runs only at an orderly end; after a kill the file stays and is found by the next
// offerRestore().
RecoveryController::~RecoveryController() {
    m_store.remove();
}

void RecoveryController::keep() {
    DocumentContext& ctx = m_ops.context();
    if (!ctx.state.documentModified) {
        m_store.remove();
        return;
    }
    RecoveryRecord record;
    record.documentPath = ctx.state.documentPath;
    // Kept beside the path because an untitled document has no path, and the restore question
    // still needs a name to show.
    record.documentName = ctx.documentFileName ? ctx.documentFileName() : QString();
    record.encoding = ctx.state.encoding;
    record.time = QDateTime::currentDateTime();
    record.text = ctx.editor.editorText();
    const QString error = m_store.write(record);
    // The flag is never reset, so a failing disk brings up one message per run rather than one
    // every minute; the writes are still attempted.
    if (!error.isEmpty() && !m_failureReported) {
        m_failureReported = true;
        ctx.prompter.fileError(
            ctx.window, m_store.filePath(),
            tr("копия несохранённого текста не записана (%1); это сообщение больше не появится")
                .arg(error));
    }
}

void RecoveryController::settle() {
    if (!m_ops.context().state.documentModified)
        m_store.remove();
}

// The recovery file is written first, so the text survives if the save fails or is cut off.
// settle() then removes it only if the save cleared the modified mark.
void RecoveryController::autoSaveTick() {
    keep();
    const DocumentState& state = m_ops.context().state;
    if (state.documentModified && !state.documentPath.isEmpty()) {
        m_files.save();
        settle();
    }
}

namespace {

// Whether the file holds exactly the kept text (a kill between a save and the removal of the
// recovery file): then there is nothing to restore.
bool fileHoldsText(const RecoveryRecord& r) {
    // An untitled text has no file to compare with, and an unreadable file proves nothing; both
    // give false, so the text is still offered.
    if (r.documentPath.isEmpty())
        return false;
    const DocumentRead read = readDocumentFile(r.documentPath, r.encoding);
    if (!read.ok)
        return false;
    // The file's text is put into the form the editor would give it under the same encoding, as
    // the recorded text came from the editor; comparing raw bytes could report a difference where
    // there is none.
    QByteArray form = editor_text::editorForm(
        read.text,
        r.encoding.isUtf8() ? editor_text::Characters::Any : editor_text::Characters::Windows1251);
    // One final line break is ignored: a file holding "a", CR LF, "b", CR LF matches the kept text
    // "a", CR LF, "b".
    if (form.endsWith("\r\n"))
        form.chop(2);
    return form == r.text.toUtf8();
}

} // namespace

void RecoveryController::offerRestore() {
    // Comes first because a file put back here may be one that fileHoldsText() compares below.
    interrupted_save_offer::offerAll(m_ops, m_ops.safetyCopyFolder());
    for (const RecoveryStore::Found& found : m_store.leftBehind()) {
        const RecoveryRecord& r = found.record;
        if (fileHoldsText(r)) {
            QFile::remove(found.file);
            continue;
        }
        // The full path is preferred, then the recorded name, then the default untitled name, so
        // the question doesn't show an empty name.
        QString name = r.documentPath.isEmpty() ? r.documentName : r.documentPath;
        if (name.isEmpty())
            name = DocumentOperations::untitledHtml();
        const QLocale locale;
        const QDateTime when = r.time.toLocalTime();
        const QString text =
            tr("Найден несохранённый текст документа \"%1\" от %2 %3. Восстановить его?")
                .arg(name, locale.toString(when.date(), QLocale::ShortFormat),
                     locale.toString(when.time(), QLocale::ShortFormat));
        if (!m_ops.askYesNo(QStringLiteral("RecoveryQuestion"), tr("Восстановление"), text))
            continue;
        // Ours from now on: kept until the restored text is saved or given up.
        m_store.adopt(found.file);
        m_ops.restoreText(r.documentPath, r.encoding, r.text);
        // The editor holds one document, so the search ends here; texts not yet asked about keep
        // their files.
        return;
    }
}
