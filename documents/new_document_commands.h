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

    // One row each in the table of kinds.
    enum class Kind { Blank, Html, Php, Css };
    void create(Kind kind);

    // One command's row: what it places and how it leaves the document.
    struct KindRow {
        Kind kind;
        QString (*untitledName)();
        int panelWidth;
        const char* window; // its save-before-discard window
        bool centreOnScreen;
        QStringList (*lines)(); // the template; nullptr: the single blank, as the editor text
        // The Save As file type (0: unchanged) when made directly and when made through the
        // window; SaveDialogPath when made directly (through the window it is cleared).
        int saveTypeDirect;
        int saveTypeConfirmed;
        const char* saveDialogDirect; // a file name: never translated
    };

private:
    void place(const KindRow& row);
    void makeUntitled(const KindRow& row, bool confirmed);

    DocumentOperations& m_ops;
    DocumentCommands& m_files;
};
