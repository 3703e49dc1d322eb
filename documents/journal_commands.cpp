/*
 * Shows the journal in the menu and the list widget, and opens documents from it. The file is
 * re-read in rebuild(), while showEntries() draws only what is in memory. Opening an entry runs
 * through the archive copy, the question about unsaved text, reading, binding and the scheme, and
 * stops at the first step that is refused or fails. Only after a successful open does the entry
 * move to the top.
 */
#include "documents/journal_commands.h"

#include "core/document_state.h"
#include "core/prompter.h"
#include "documents/document_commands.h"
#include "documents/document_operations.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

// A single "&" in a menu text would mark the next letter as a shortcut, so it is doubled:
// "R&D.htm" as entry 2 becomes "2.  R&&D.htm".
QString JournalCommands::caption(int k, const QString& path) {
    QString shown = path;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QString::number(k) + QLatin1String(".  ") + shown;
}

void JournalCommands::rebuild() {
    const QString error = m_ops.journal().reload();
    // Said once, not at every showing of the menu.
    if (!error.isEmpty() && error != m_reportedError)
        m_ops.context().prompter.fileError(m_ops.context().window, m_ops.journal().filePath(),
                                           tr("список документов не прочитан (%1)").arg(error));
    // A successful read stores an empty string here, so the same error is reported again if it
    // returns later.
    m_reportedError = error;
    showEntries();
}

// Menu entries without a journal line are hidden and keep their old text: with three paths,
// entries 4 to 10 disappear. The list widget receives all paths, not just the first ten. A missing
// action, menu or list is skipped.
void JournalCommands::showEntries() {
    DocumentContext& ctx = m_ops.context();
    const QStringList& entries = m_ops.journal().entries();
    const int n = int(entries.size());
    for (int k = 1; k <= kEntries; ++k) {
        QAction* item = ctx.action ? ctx.action(commandAfter(kFirstEntry, k - 1)) : nullptr;
        if (!item)
            continue;
        if (k <= n)
            item->setText(caption(k, entries.at(k - 1)));
        item->setVisible(k <= n);
    }
    if (QAction* clearItem = ctx.action ? ctx.action(kClear) : nullptr)
        clearItem->setVisible(n >= 1);
    if (ctx.journalMenu)
        ctx.journalMenu->menuAction()->setVisible(n >= 1);
    if (ctx.journalList) {
        ctx.journalList->clear();
        ctx.journalList->addItems(entries);
    }
}

void JournalCommands::openEntry(int k) {
    DocumentContext& ctx = m_ops.context();
    m_ops.takeSnapshotIfWanted(DocumentOperations::untitledHtml());
    const QStringList& entries = m_ops.journal().entries();
    if (k < 1 || k > entries.size())
        return;
    // A copy, because a save below may change the journal that entries refers to.
    const QString path = entries.at(k - 1);
    if (ctx.state.documentModified) {
        const DocumentOperations::Answer answer = m_ops.confirm(QStringLiteral("TOpen2"));
        if (answer == DocumentOperations::Cancel)
            return;
        // "Да" opens the entry only when the save wrote the file.
        if (answer == DocumentOperations::Yes && !m_files.saveBeforeDiscard())
            return;
    }
    if (!m_ops.readIntoEditor(path))
        return;
    m_ops.bindOpened(path);
    m_ops.selectSchemeForFileType(ctx.state.openFileType);
    // A Save As on the way may have put its file on top: move the entry that was opened.
    int index = k - 1;
    // If a save put one new path on top, the entry opened as k = 3 is now at index 3, not 2, and
    // is searched for. value() gives an empty string when the index is past the end.
    if (m_ops.journal().entries().value(index) != path)
        index = int(m_ops.journal().entries().indexOf(path));
    // Index 0 is already on top and -1 means the path is no longer listed; neither needs a write.
    if (index >= 1) {
        m_ops.reportJournalError(m_ops.journal().moveToTop(index));
        rebuild();
    }
}

void JournalCommands::clear() {
    m_ops.reportJournalError(m_ops.journal().clear());
    showEntries();
}
