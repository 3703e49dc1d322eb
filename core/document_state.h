#pragma once

#include "core/line_ends.h"
#include "core/text_encoding.h"

#include <QObject>
#include <QString>

// Whether the document differs from its file: changed only through set(), which emits `changed`
// when the mark flips. A copy takes the mark, not the connections.
class ModifiedState : public QObject {
    Q_OBJECT

public:
    ModifiedState() = default;
    ModifiedState(const ModifiedState& other) : QObject(), m_modified(other.m_modified) {}
    ModifiedState& operator=(const ModifiedState&) = delete;

    bool isSet() const { return m_modified; }
    explicit operator bool() const { return m_modified; }
    void set(bool modified) {
        if (modified == m_modified)
            return;
        m_modified = modified;
        emit changed(modified);
    }

signals:
    void changed(bool modified);

private:
    bool m_modified = false;
};

// What the main window knows about the document besides its text.
struct DocumentState {
    QString documentPath;     // the file the document is bound to; empty when untitled
    QString openDialogPath;   // where the Open dialog starts
    QString saveDialogPath;   // where the Save As dialog starts; "FileName" at exit
    QString lastOpenedPath;   // "SaveOpenFile" at exit
    QString lastSavedPath;    // "SaveSaveFile" at exit
    QString documentFileName; // status panel 0
    ModifiedState documentModified;
    // How the bound file is stored (Windows-1251 unless it was read as UTF-8); Save keeps it.
    text_encoding::TextEncoding encoding;
    // How the bound file ends its lines (the editor always holds CR LF) and whether its last line
    // has a line break; Save writes them back. New documents: CR LF, with a final break.
    line_ends::LineEnd lineEnd = line_ends::LineEnd::CrLf;
    bool finalLineBreak = true;
    // File types (1-based, in the dialogs' order) last chosen in the Open and Save As dialogs
    // and in the new-window Open dialog, and the file that dialog last returned.
    int openFileType = 1;
    int saveFileType = 1;
    int newWindowFileType = 1;
    QString newWindowDialogPath;
    bool lineNumbersShown = true;

    // A file was just read into the editor: the document and both dialogs now point at it.
    void bind(const QString& path) {
        documentPath = path;
        openDialogPath = path;
        saveDialogPath = path;
    }
};
