/*
 * Puts a check for formats in front of Qt's own paste code in its two multi-line text controls.
 * Asking whether a paste is possible and doing the insertion both go through the same test.
 */
#include "editor/paste_guard.h"

#include <QKeyEvent>
#include <QMimeData>

bool holdsSomethingToPaste(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

bool PasteGuardedTextEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // Accepting the override makes Qt deliver the keys to this control as an ordinary key
        // press instead of triggering a shortcut. Read-only controls fall through.
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

bool PasteGuardedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return holdsSomethingToPaste(source) && QTextEdit::canInsertFromMimeData(source);
}

void PasteGuardedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (holdsSomethingToPaste(source))
        QTextEdit::insertFromMimeData(source);
}

bool PasteGuardedPlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return holdsSomethingToPaste(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PasteGuardedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (holdsSomethingToPaste(source))
        QPlainTextEdit::insertFromMimeData(source);
}
