#include "documents/recovery_controller.h"

#include "core/document_state.h"
#include "core/prompter.h"
#include "documents/document_commands.h"
#include "documents/document_operations.h"
#include "editor/code_editor.h"

#include <QLocale>
#include <QTimer>

RecoveryController::RecoveryController(DocumentOperations& operations, DocumentCommands& files,
                                       RecoveryStore store, QObject* parent)
    : QObject(parent), m_ops(operations), m_files(files), m_store(std::move(store)) {
    setObjectName(QStringLiteral("Recovery"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_timer->setInterval(60000);
    connect(m_timer, &QTimer::timeout, this, &RecoveryController::keep);
    m_timer->start();
}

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
    record.documentName = ctx.documentFileName ? ctx.documentFileName() : QString();
    record.encoding = ctx.state.encoding;
    record.time = QDateTime::currentDateTime();
    record.text = ctx.editor.editorText();
    const QString error = m_store.write(record);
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

void RecoveryController::autoSaveTick() {
    keep();
    const DocumentState& state = m_ops.context().state;
    if (state.documentModified && !state.documentPath.isEmpty()) {
        m_files.save();
        settle();
    }
}

void RecoveryController::offerRestore() {
    for (const RecoveryStore::Found& found : m_store.leftBehind()) {
        const RecoveryRecord& r = found.record;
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
        return;
    }
}
