/*
 * Replaces the current document by an untitled one, driven by a table with one row per kind.
 * create() takes the archive copy, asks about unsaved changes if there are any, then calls place()
 * for the text and makeUntitled() for the document's state. That order matters: the old text must
 * be saved or given up before place() runs. Whether the question was asked also decides which Save
 * As settings the row supplies.
 */
#include "documents/new_document_commands.h"

#include "core/document_state.h"
#include "documents/document_commands.h"
#include "documents/document_operations.h"
#include "documents/document_templates.h"
#include "editor/code_editor.h"

#include <iterator>

namespace {

using Kind = NewDocumentCommands::Kind;

// In the order of Kind. New documents and templates are Windows-1251 documents.
constexpr NewDocumentCommands::KindRow kKinds[] = {
    {.kind = Kind::Blank,
     .untitledName = &DocumentOperations::untitledHtml,
     .panelWidth = 105,
     .window = "TNew1",
     .centreOnScreen = true,
     .lines = nullptr,
     .saveTypeDirect = 0,
     .saveTypeConfirmed = 0,
     .saveDialogDirect = ""},
    {.kind = Kind::Html,
     .untitledName = &DocumentOperations::untitledHtml,
     .panelWidth = 105,
     .window = "THTML11",
     .centreOnScreen = false,
     .lines = &document_templates::html,
     .saveTypeDirect = 1,
     .saveTypeConfirmed = 1,
     .saveDialogDirect = ""},
    {.kind = Kind::Php,
     .untitledName = &DocumentOperations::untitledPhp,
     .panelWidth = 112,
     .window = "TPHP1",
     .centreOnScreen = false,
     .lines = &document_templates::php,
     .saveTypeDirect = 1,
     .saveTypeConfirmed = 1,
     .saveDialogDirect = ""},
    {.kind = Kind::Css,
     .untitledName = &DocumentOperations::untitledCss,
     .panelWidth = 98,
     .window = "TCSS1",
     .centreOnScreen = false,
     .lines = &document_templates::css,
     .saveTypeDirect = 1,
     .saveTypeConfirmed = 2,
     .saveDialogDirect = "Style"},
};

// Checked while compiling: a row added or moved out of step with the enumeration stops the build
// instead of making create() pick the wrong template.
constexpr bool inKindOrder() {
    for (int i = 0; i < int(std::size(kKinds)); ++i)
        if (kKinds[i].kind != Kind(i))
            return false;
    return true;
}
static_assert(inKindOrder(), "kKinds is indexed by Kind");

} // namespace

void NewDocumentCommands::create(Kind which) {
    const KindRow& kind = kKinds[int(which)];
    // Taken before the question, while the old text is still in the editor, so the copy is made
    // even if the user then cancels.
    m_ops.takeSnapshotIfWanted(kind.untitledName());
    if (!m_ops.context().state.documentModified) {
        place(kind);
        makeUntitled(kind, false);
        return;
    }
    switch (m_ops.confirm(QLatin1String(kind.window), kind.centreOnScreen)) {
    case DocumentOperations::Yes:
        // The text is replaced only when the save wrote it: a cancelled Save As or a failed
        // write keeps the document as it was.
        if (!m_files.saveBeforeDiscard())
            return;
        place(kind);
        makeUntitled(kind, true);
        break;
    // Unlike "Да", this drops the old text without saving; both pass true, since the window was
    // shown.
    case DocumentOperations::No:
        place(kind);
        makeUntitled(kind, true);
        break;
    case DocumentOperations::Cancel:
        break;
    }
}

// Changing the encoding and line ends acts on a document that still holds the old text, so call
// this only once that text may be lost.
void NewDocumentCommands::place(const KindRow& kind) {
    // New documents and templates are Windows-1251 documents with CR LF line ends.
    m_ops.setEncoding({});
    m_ops.setLineEnds(line_ends::LineEnd::CrLf, true);
    if (!kind.lines) {
        CodeEditor& editor = m_ops.context().editor;
        editor.setEditorText(document_templates::blank().join(QLatin1String("\r\n")));
        // A new document: undo does not lead back into the discarded text.
        editor.clearUndoHistory();
    } else {
        m_ops.placeLines(kind.lines());
    }
}

// Clearing the paths unbinds the document from its former file. The Save As type depends on the
// way here: a CSS document gets type 1 with the name "Style" when made directly, but type 2 and no
// name after the question.
void NewDocumentCommands::makeUntitled(const KindRow& kind, bool confirmed) {
    DocumentContext& ctx = m_ops.context();
    ctx.state.documentPath.clear();
    ctx.state.openDialogPath.clear();
    ctx.state.saveDialogPath = confirmed ? QString() : QString::fromLatin1(kind.saveDialogDirect);
    const int saveType = confirmed ? kind.saveTypeConfirmed : kind.saveTypeDirect;
    // 0 keeps the type used last, as for the blank document.
    if (saveType > 0)
        ctx.state.saveFileType = saveType;
    // The row's fixed width replaces the 7 px per character rule; 105, for example, is what 15
    // characters would take.
    m_ops.showFileName(kind.untitledName(), kind.panelWidth);
    // Cleared last, once the new text is in place, so that the document starts out unmodified.
    ctx.state.documentModified.set(false);
}
