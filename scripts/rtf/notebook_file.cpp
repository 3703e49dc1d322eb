#include "scripts/rtf/notebook_file.h"

#include "core/cp1251.h"
#include "scripts/rtf/rtf_reader.h"

#include <QString>
#include <QTextDocument>

void loadNotebook(QByteArrayView bytes, QTextDocument& into) {
    if (readRtf(bytes, into))
        return;
    // Not RTF: a file written by hand. The document would take a CR as a paragraph of its own, so
    // every line end becomes one LF first.
    QString text = cp1251::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const bool undo = into.isUndoRedoEnabled();
    into.setUndoRedoEnabled(false);
    into.setPlainText(text);
    into.setUndoRedoEnabled(undo);
    into.setModified(false);
}
