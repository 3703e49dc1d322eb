#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

class QMimeData;

// Qt 6.4's text controls crash when they paste an X clipboard that nobody owns (a mime object
// with no formats): Ctrl+V after the copying program has quit would take the document down.
// Such a clipboard holds nothing to paste.
bool holdsSomethingToPaste(const QMimeData* source);

// A QTextEdit that ignores an empty clipboard on every paste route (keys, menu, middle click,
// drop). Its paste keys are its own: Qt lets Shift+Ins through to a window shortcut (unlike
// Ctrl+V and Ctrl+Ins), which would paste into another control.
class PasteGuardedTextEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool event(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The same guard for a QPlainTextEdit.
class PasteGuardedPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
