#include "info/browser_preview.h"

#include "core/options.h"
#include "core/prompter.h"
#include "documents/document_file.h"
#include "platform/desktop.h"

#include <QFileInfo>
#include <QUrl>

QString BrowserPreview::run() {
    // A Save that did not write (cancelled Save As, failed write) stops the preview: otherwise
    // the browser would show something other than what the user just tried to save.
    if (m_ctx.options.saveOnView && m_ctx.save && !m_ctx.save())
        return {};

    QString target;
    if (m_ctx.options.view == QLatin1String("sf")) {
        target = m_ctx.documentPath();
    } else {
        const QString error =
            writeDocumentFile(m_ctx.testPage, m_ctx.editorText(),
                              m_ctx.encoding ? m_ctx.encoding() : text_encoding::TextEncoding{});
        if (!error.isEmpty()) {
            m_ctx.prompter.fileError(m_ctx.window, m_ctx.testPage,
                                     tr("страница для просмотра не записана (%1)").arg(error));
            return {};
        }
        target = m_ctx.testPage;
    }
    if (target.trimmed().isEmpty())
        return {};
    // The desktop reports its own failures; the program goes on either way.
    desktopOpener().open(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
    return target;
}
