#pragma once

#include "core/text_encoding.h"

#include <QCoreApplication>
#include <QString>

class DocumentOperations;
class JournalCommands;

// The file commands of the main window: Open (Action4) with its save-before-open window, Save
// (Action5), Save As (Action6), Print (Action7) and Open in a new window (Action74).
class DocumentCommands {
    Q_DECLARE_TR_FUNCTIONS(DocumentCommands)

public:
    DocumentCommands(DocumentOperations& operations, JournalCommands& journal)
        : m_ops(operations), m_journal(journal) {}

    void open();
    // Open without the dialog: a file dropped onto the main window (the save-before-open window
    // first, as for open()). The file type follows the file's name.
    void openDropped(const QString& path);
    // Each returns true when it wrote the file.
    bool save();
    bool saveAs();
    // Save before the text is replaced; true when the document is no longer modified (keys typed
    // while the file was written keep it modified).
    bool saveBeforeDiscard();
    // Save As writing the chosen file in this encoding, which becomes the document's.
    bool saveAsIn(text_encoding::TextEncoding encoding);
    // Reads the bound file again in this encoding (asking first when the document is modified).
    void reopenIn(text_encoding::TextEncoding encoding);
    void print();
    void openInNewWindow();

private:
    // open()'s steps around the choice of a file, which `choose` makes and opens.
    template <typename Choose> void openWith(Choose choose);
    // The Open dialog and, on a confirmed name, openChosen().
    void chooseAndOpen();
    // The file read, journalled and bound; the type is the Open dialog's filter for it.
    void openChosen(const QString& path, int fileType);

    DocumentOperations& m_ops;
    JournalCommands& m_journal;
};
