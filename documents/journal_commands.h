#pragma once

#include "core/command_id.h"

#include <QCoreApplication>
#include <QString>

class DocumentCommands;
class DocumentOperations;

// The "Из журнала" submenu: rebuild (Action111), the ten entries (Action100 to Action109) and
// "Очистить журнал" (Action110).
class JournalCommands {
    Q_DECLARE_TR_FUNCTIONS(JournalCommands)

public:
    static constexpr CommandId kFirstEntry = CommandId::JournalEntry1;
    static constexpr int kEntries = 10;
    static constexpr CommandId kClear = CommandId::ClearJournal;

    JournalCommands(DocumentOperations& operations, DocumentCommands& files)
        : m_ops(operations), m_files(files) {}

    // Re-reads History.dat and shows its first ten entries.
    void rebuild();
    // Opens entry k (1 to 10). While the document is modified the second "Открыть файл" window
    // asks first.
    void openEntry(int k);
    void clear();

    // "1.  " ... "10.  " and the path; an "&" in the path is shown as it is.
    static QString caption(int k, const QString& path);

private:
    // Shows the journal in memory in the submenu (and the hidden list).
    void showEntries();

    DocumentOperations& m_ops;
    QString m_reportedError; // the journal's read error last said, so that it is said once
    DocumentCommands& m_files;
};
