/*
 * Builds the document commands around one shared DocumentOperations, which is constructed before
 * the commands that refer to it.
 */
#include "documents/documents_controller.h"

// m_files receives m_journal before that member is constructed, so the DocumentCommands
// constructor may only keep the reference.
DocumentsController::DocumentsController(DocumentContext context, QObject* parent)
    : QObject(parent), m_ops(std::move(context), *this), m_files(m_ops, m_journal),
      m_journal(m_ops, m_files), m_new(m_ops, m_files) {
    setObjectName(QStringLiteral("Documents"));
}
