#include "documents/new_document_commands.h"

#include "core/document_state.h"
#include "documents/document_commands.h"
#include "documents/document_operations.h"
#include "documents/document_templates.h"
#include "editor/code_editor.h"

void NewDocumentCommands::newDocument() {
    Kind kind;
    kind.untitledName = DocumentOperations::untitledHtml();
    kind.panelWidth = 105;
    kind.window = QStringLiteral("TNew1");
    kind.centreOnScreen = true;
    kind.blankDocument = true;
    create(kind);
}

void NewDocumentCommands::htmlTemplate() {
    Kind kind;
    kind.untitledName = DocumentOperations::untitledHtml();
    kind.panelWidth = 105;
    kind.window = QStringLiteral("THTML11");
    kind.lines = document_templates::html();
    kind.saveTypeDirect = kind.saveTypeConfirmed = 1;
    create(kind);
}

void NewDocumentCommands::phpTemplate() {
    Kind kind;
    kind.untitledName = DocumentOperations::untitledPhp();
    kind.panelWidth = 112;
    kind.window = QStringLiteral("TPHP1");
    kind.lines = document_templates::php();
    kind.saveTypeDirect = kind.saveTypeConfirmed = 1;
    create(kind);
}

void NewDocumentCommands::cssTemplate() {
    Kind kind;
    kind.untitledName = DocumentOperations::untitledCss();
    kind.panelWidth = 98;
    kind.window = QStringLiteral("TCSS1");
    kind.lines = document_templates::css();
    kind.saveTypeDirect = 1;
    kind.saveTypeConfirmed = 2;
    kind.saveDialogDirect = QStringLiteral("Style"); // a file name: never translated
    create(kind);
}

void NewDocumentCommands::create(const Kind& kind) {
    m_ops.takeSnapshotIfWanted(kind.untitledName);
    if (!m_ops.context().state.documentModified) {
        place(kind);
        makeUntitled(kind, false);
        return;
    }
    switch (m_ops.confirm(kind.window, kind.centreOnScreen)) {
    case DocumentOperations::Yes:
        // The text is replaced only when the save wrote it: a cancelled Save As or a failed
        // write keeps the document as it was.
        if (!m_files.saveBeforeDiscard())
            return;
        place(kind);
        makeUntitled(kind, true);
        break;
    case DocumentOperations::No:
        place(kind);
        makeUntitled(kind, true);
        break;
    case DocumentOperations::Cancel:
        break;
    }
}

void NewDocumentCommands::place(const Kind& kind) {
    // New documents and templates are Windows-1251 documents.
    m_ops.setEncoding({});
    if (kind.blankDocument) {
        CodeEditor& editor = m_ops.context().editor;
        editor.setEditorText(document_templates::blank().join(QLatin1String("\r\n")));
        // A new document: undo does not lead back into the discarded text.
        editor.clearUndoHistory();
    } else {
        m_ops.placeLines(kind.lines);
    }
}

void NewDocumentCommands::makeUntitled(const Kind& kind, bool confirmed) {
    DocumentContext& ctx = m_ops.context();
    ctx.state.documentPath.clear();
    ctx.state.openDialogPath.clear();
    ctx.state.saveDialogPath = confirmed ? kind.saveDialogConfirmed : kind.saveDialogDirect;
    const int saveType = confirmed ? kind.saveTypeConfirmed : kind.saveTypeDirect;
    if (saveType > 0)
        ctx.state.saveFileType = saveType;
    ctx.setDocumentFileName(kind.untitledName, kind.panelWidth);
    ctx.state.documentModified = false;
}
