#pragma once

#include <QCoreApplication>
#include <QString>

class DocumentOperations;

// The "Из журнала" submenu: rebuild (Action111), the ten entries (Action100 to Action109) and
// "Очистить журнал" (Action110).
class JournalCommands {
    Q_DECLARE_TR_FUNCTIONS(JournalCommands)

public:
    static constexpr int kFirstEntry = 100;
    static constexpr int kEntries = 10;
    static constexpr int kClear = 110;

    explicit JournalCommands(DocumentOperations& operations) : m_ops(operations) {}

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
};
