#pragma once

#include "core/text_encoding.h"

#include <QCoreApplication>
#include <QString>

class DocumentOperations;

// The file commands of the main window: Open (Action4) with its save-before-open window, Save
// (Action5), Save As (Action6), Print (Action7) and Open in a new window (Action74).
class DocumentCommands {
    Q_DECLARE_TR_FUNCTIONS(DocumentCommands)

public:
    explicit DocumentCommands(DocumentOperations& operations) : m_ops(operations) {}

    void open();
    // Each returns true when it wrote the file.
    bool save();
    bool saveAs();
    // Save As writing the chosen file in this encoding, which becomes the document's.
    bool saveAsIn(text_encoding::TextEncoding encoding);
    // Reads the bound file again in this encoding (asking first when the document is modified).
    void reopenIn(text_encoding::TextEncoding encoding);
    void print();
    void openInNewWindow();

private:
    // The Open dialog and, on a confirmed name, the file read, journalled and bound.
    void chooseAndOpen();

    DocumentOperations& m_ops;
};
