#pragma once

#include <QString>
#include <QStringList>

class DocumentCommands;
class DocumentOperations;

// The "Создать..." commands: a new document (Action9) and the HTML (Action1), PHP (Action116) and
// CSS (Action2) templates. Each leaves an untitled, unmodified document.
class NewDocumentCommands {
public:
    NewDocumentCommands(DocumentOperations& operations, DocumentCommands& files)
        : m_ops(operations), m_files(files) {}

    void newDocument();
    void htmlTemplate();
    void phpTemplate();
    void cssTemplate();

    // One command's row: what it places and how it leaves the document.
    struct Kind {
        QString untitledName;
        int panelWidth = 0;
        QString window; // its save-before-discard window
        bool centreOnScreen = false;
        bool blankDocument = false; // the single blank, written as the editor text
        QStringList lines;          // the template otherwise
        // The Save As file type (0: unchanged) and SaveDialogPath, when made directly and when
        // made through the window.
        int saveTypeDirect = 0;
        int saveTypeConfirmed = 0;
        QString saveDialogDirect;
        QString saveDialogConfirmed;
    };

private:
    void create(const Kind& kind);
    void place(const Kind& kind);
    void makeUntitled(const Kind& kind, bool confirmed);

    DocumentOperations& m_ops;
    DocumentCommands& m_files;
};
