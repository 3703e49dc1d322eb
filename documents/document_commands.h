#pragma once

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
    void print();
    void openInNewWindow();

private:
    // The Open dialog and, on a confirmed name, the file read, journalled and bound.
    void chooseAndOpen();
    // Writes the document to path, and first its archive copy under archiveName (when not
    // empty), from one copy of the text; a large document is written off the UI thread while
    // the window keeps answering. Returns the error text, or an empty string.
    QString writeDocument(const QString& path, const QString& archiveName);

    DocumentOperations& m_ops;
    bool m_writing = false;            // a large write is under way
    bool m_editedWhileWriting = false; // keys typed meanwhile: the file lacks them
};
