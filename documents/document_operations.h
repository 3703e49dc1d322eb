#pragma once

#include "documents/archive_snapshot.h"
#include "documents/document_context.h"
#include "documents/journal.h"

#include "core/line_ends.h"
#include "core/text_encoding.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

class DocumentsController;

// The steps the document commands share: archive copies, reading a file into the editor and
// binding it, the save-before-discard windows, placing a new text, the journal file.
class DocumentOperations {
    Q_DECLARE_TR_FUNCTIONS(DocumentOperations)

public:
    // The save-before-discard windows' answers (the QDialog result codes of ConfirmWindow).
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    // `notices` sends out what the window shows (panel 0's name, panel 3's encoding).
    DocumentOperations(DocumentContext context, DocumentsController& notices);

    DocumentContext& context() { return m_ctx; }
    ArchiveSnapshot& archive() { return m_archive; }
    Journal& journal() { return m_journal; }

    static QString untitledHtml();
    static QString untitledCss();
    static QString untitledPhp();

    // The archive copy: an empty panel 0 first receives untitledName and keeps showing it.
    // False when the copy could not be written (reported once per run).
    bool takeSnapshot(const QString& untitledName,
                      ArchiveSnapshot::Report report = ArchiveSnapshot::Report::OncePerRun);
    // The same, only while the options' "CopyFile" is ticked.
    void takeSnapshotIfWanted(const QString& untitledName);
    // The name an archive copy takes: panel 0's text; an empty panel first receives
    // untitledName.
    QString archiveName(const QString& untitledName);

    // Replaces the editor's text by the file's lines (caret at the start, no undo history back
    // into the previous text), in the file's encoding (detected unless given), which becomes
    // the document's. A file that cannot be read is reported and changes nothing.
    bool readIntoEditor(const QString& path,
                        std::optional<text_encoding::TextEncoding> encoding = {});
    // The document's encoding: the characters the editor keeps as themselves and status
    // panel 3. Going to Windows-1251 turns characters outside it into "&#N;" in the text.
    void setEncoding(text_encoding::TextEncoding encoding);
    // Where an in-place save keeps its copy of the old bytes (and the next start looks for it).
    QString safetyCopyFolder() const;
    // The line ends the document is saved with (shown beside the encoding in status panel 3).
    void setLineEnds(line_ends::LineEnd lineEnd, bool finalLineBreak);
    // The user's choice of line ends: the document is then modified (the next save writes them).
    void convertLineEnds(line_ends::LineEnd lineEnd);
    // Writes the editor's text to path in encoding, keeping the file's identity; reports a
    // failure (naming the file) and returns false. With an archiveName, the archive copy is
    // written first from the same copy of the text. A large document is written off the UI
    // thread while the window keeps answering (documents/background_work.h): keys typed
    // meanwhile are not in the file, and editedWhileWriting() tells whether any were.
    bool writeDocument(const QString& path, text_encoding::TextEncoding encoding,
                       const QString& archiveName = QString());
    bool writing() const { return m_writing; }
    bool editedWhileWriting() const { return m_editedWhileWriting; }
    // Puts a recovered text back: bound to its file (if it had one) and modified.
    void restoreText(const QString& path, text_encoding::TextEncoding encoding,
                     const QString& text);
    // After a file was read: bind it, show its name in panel 0, clear the modified mark, remember
    // it as the last opened file.
    void bindOpened(const QString& path);
    // Empties the editor and places these lines: caret at the start, no selection, no undo.
    void placeLines(const QStringList& lines);

    // Shows a save-before-discard window modally and hides it again; a missing window counts as
    // "Отмена".
    Answer confirm(const QString& windowName, bool centreOnScreen = false);
    // A yes/no question in a message box (objectName given) through the prompter; true on "Да".
    bool askYesNo(const QString& objectName, const QString& title, const QString& text);

    // Makes the scheme of an Open dialog file type current (3 JS, 4 SQL, 5 CSS, any other HTML),
    // never by the file's extension; the scheme menu's marks are left to the refresh.
    void selectSchemeForFileType(int fileType);

    // Inserts a path at the top of the journal and writes the file; a write failure is reported.
    void addToJournal(const QString& path);
    void reportJournalError(const QString& error);

    static QString fileNameOf(const QString& path);
    // The document's name for status panel 0 (width -1: 7 px per character).
    void showFileName(const QString& name, int width = -1);

private:
    void showFileForm();
    DocumentContext m_ctx;
    DocumentsController& m_notices;
    ArchiveSnapshot m_archive;
    Journal m_journal;
    bool m_journalErrorReported = false;
    bool m_writing = false;            // a large write is under way
    bool m_editedWhileWriting = false; // keys typed meanwhile: the file lacks them
};
