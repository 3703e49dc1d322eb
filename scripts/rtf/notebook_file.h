#pragma once

#include <QByteArrayView>

class QTextDocument;

// Fills the notebook from the bytes of its file: as RTF when they parse as RTF, otherwise as plain
// Windows-1251 text with CR LF, LF or a lone CR ending each line. Empty bytes give an empty
// notebook. Loading is not an undoable step and leaves the document unmodified.
void loadNotebook(QByteArrayView bytes, QTextDocument& into);
