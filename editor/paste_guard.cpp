#include "editor/paste_guard.h"

#include <QMimeData>

bool holdsSomethingToPaste(const QMimeData* source) {
    return source && !source->formats().isEmpty();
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
