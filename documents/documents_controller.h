#pragma once

#include "documents/document_commands.h"
#include "documents/document_operations.h"
#include "documents/journal_commands.h"
#include "documents/new_document_commands.h"

#include <QObject>

// Owns the document commands for the main window's lifetime (objectName "Documents"): the archive
// copies and the journal live as long as the run. Tells the window what to show by its signals.
class DocumentsController : public QObject {
    Q_OBJECT

public:
    DocumentsController(DocumentContext context, QObject* parent);

    DocumentOperations& operations() { return m_ops; }
    ArchiveSnapshot& archive() { return m_ops.archive(); }
    DocumentCommands& files() { return m_files; }
    JournalCommands& journal() { return m_journal; }
    NewDocumentCommands& newDocuments() { return m_new; }

    // The archive copy the text tools take whatever "CopyFile" says; false when it could not be
    // written. The tools stop then, so every failure is reported.
    bool takeArchiveSnapshot(const QString& untitledName) {
        return m_ops.takeSnapshot(untitledName, ArchiveSnapshot::Report::Always);
    }

signals:
    // What the window shows of the document; the shell connects them before any command runs
    // (directly: an archive copy reads panel 0 back at once).
    // The document's name for status panel 0; width -1: 7 px per character.
    void documentFileNameShown(const QString& name, int width);
    // The file's form for status panel 3: encoding and line ends ("UTF-8 · CRLF").
    void fileFormShown(const QString& name);

private:
    DocumentOperations m_ops;
    DocumentCommands m_files;
    JournalCommands m_journal;
    NewDocumentCommands m_new;
};
