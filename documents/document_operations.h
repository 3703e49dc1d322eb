#pragma once

#include "documents/archive_snapshot.h"
#include "documents/document_context.h"
#include "documents/journal.h"

#include <QCoreApplication>
#include <QStringList>

// The steps the document commands share: archive copies, reading a file into the editor and
// binding it, the save-before-discard windows, placing a new text, the journal file.
class DocumentOperations {
    Q_DECLARE_TR_FUNCTIONS(DocumentOperations)

public:
    // The save-before-discard windows' answers (the QDialog result codes of ConfirmWindow).
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    explicit DocumentOperations(DocumentContext context);

    DocumentContext& context() { return m_ctx; }
    ArchiveSnapshot& archive() { return m_archive; }
    Journal& journal() { return m_journal; }

    static QString untitledHtml();
    static QString untitledCss();
    static QString untitledPhp();

    // The archive copy: an empty panel 0 first receives untitledName and keeps showing it.
    // False when the copy could not be written (reported once per run).
    bool takeSnapshot(const QString& untitledName);
    // The same, only while the options' "CopyFile" is ticked.
    void takeSnapshotIfWanted(const QString& untitledName);
    // The name an archive copy takes: panel 0's text; an empty panel first receives
    // untitledName.
    QString archiveName(const QString& untitledName);

    // Replaces the editor's text by the file's lines (caret at the start, no undo history back
    // into the previous text). A file that cannot be read is reported and changes nothing.
    bool readIntoEditor(const QString& path);
    // After a file was read: bind it, show its name in panel 0, clear the modified mark, remember
    // it as the last opened file.
    void bindOpened(const QString& path);
    // Empties the editor and places these lines: caret at the start, no selection, no undo.
    void placeLines(const QStringList& lines);

    // Shows a save-before-discard window modally and hides it again; a missing window counts as
    // "Отмена".
    Answer confirm(const QString& windowName, bool centreOnScreen = false);
    // Runs Save as the menu does; true when it wrote the file (the modified mark is then clear).
    bool saveThroughCommand();

    // Makes the scheme of an Open dialog file type current (3 JS, 4 SQL, 5 CSS, any other HTML),
    // never by the file's extension; the scheme menu's marks are left to the refresh.
    void selectSchemeForFileType(int fileType);

    // Inserts a path at the top of the journal and writes the file; a write failure is reported.
    void addToJournal(const QString& path);
    void reportJournalError(const QString& error);

    static QString fileNameOf(const QString& path);

private:
    DocumentContext m_ctx;
    ArchiveSnapshot m_archive;
    Journal m_journal;
};
