#pragma once

#include <QCoreApplication>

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
    void print();
    void openInNewWindow();

private:
    // The Open dialog and, on a confirmed name, the file read, journalled and bound.
    void chooseAndOpen();

    DocumentOperations& m_ops;
};
