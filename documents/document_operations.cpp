#include "documents/document_operations.h"

#include "core/cp1251.h"
#include "core/document_state.h"
#include "core/options.h"
#include "core/prompter.h"
#include "documents/document_file.h"
#include "documents/document_load.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

DocumentOperations::DocumentOperations(DocumentContext context)
    : m_ctx(std::move(context)),
      m_archive(m_ctx.folder.file(QStringLiteral("Archive")),
                [this](const QString& path, const QString& reason) {
                    m_ctx.prompter.fileError(
                        m_ctx.window, path,
                        tr("архивная копия не записана (%1); это сообщение больше не появится")
                            .arg(reason));
                }),
      m_journal(m_ctx.folder.file(QStringLiteral("History.dat"))) {}

QString DocumentOperations::untitledHtml() {
    return tr("Безымянный.html");
}

QString DocumentOperations::untitledCss() {
    return tr("Безымянный.css");
}

QString DocumentOperations::untitledPhp() {
    return tr("Безымянный.phtml");
}

QString DocumentOperations::archiveName(const QString& untitledName) {
    QString name = m_ctx.documentFileName();
    if (name.isEmpty()) {
        name = untitledName;
        m_ctx.setDocumentFileName(name, -1);
    }
    return name;
}

bool DocumentOperations::takeSnapshot(const QString& untitledName) {
    const QString name = archiveName(untitledName);
    return m_archive.write(name, m_ctx.editor.editorText());
}

void DocumentOperations::takeSnapshotIfWanted(const QString& untitledName) {
    if (m_ctx.options.copyFile)
        takeSnapshot(untitledName);
}

bool DocumentOperations::readIntoEditor(const QString& path) {
    const DocumentLoad read = readDocumentInto(path, m_ctx.editor);
    if (!read.ok) {
        m_ctx.prompter.fileError(m_ctx.window, path,
                                 tr("файл не прочитан (%1); документ не изменён").arg(read.error));
        return false;
    }
    m_ctx.editor.setCursorPosition(0, 0);
    return true;
}

void DocumentOperations::bindOpened(const QString& path) {
    m_ctx.state.bind(path);
    m_ctx.setDocumentFileName(fileNameOf(path), -1);
    m_ctx.state.documentModified = false;
    m_ctx.state.lastOpenedPath = path;
}

void DocumentOperations::placeLines(const QStringList& lines) {
    m_ctx.editor.loadLines(
        cp1251::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
    m_ctx.editor.clearUndoHistory();
    m_ctx.editor.setCursorPosition(0, 0);
}

DocumentOperations::Answer DocumentOperations::confirm(const QString& windowName,
                                                       bool centreOnScreen) {
    QDialog* window = m_ctx.programWindow ? m_ctx.programWindow(windowName) : nullptr;
    if (!window)
        return Cancel;
    if (centreOnScreen) {
        QScreen* screen = m_ctx.window ? m_ctx.window->screen() : QGuiApplication::primaryScreen();
        if (screen)
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    const int result = m_ctx.prompter.exec(*window);
    window->hide();
    return result == Yes ? Yes : result == No ? No : Cancel;
}

void DocumentOperations::selectSchemeForFileType(int fileType) {
    HighlightSchemes* schemes = m_ctx.schemes ? m_ctx.schemes() : nullptr;
    if (!schemes)
        return;
    const SchemeId id = fileType == 3   ? SchemeId::Js
                        : fileType == 4 ? SchemeId::Sql
                        : fileType == 5 ? SchemeId::Css
                                        : SchemeId::Html;
    m_ctx.editor.setHighlighter(&schemes->scheme(id));
}

bool DocumentOperations::saveThroughCommand() {
    m_ctx.runCommand(5);
    return !m_ctx.state.documentModified;
}

void DocumentOperations::addToJournal(const QString& path) {
    reportJournalError(m_journal.add(path));
}

void DocumentOperations::reportJournalError(const QString& error) {
    if (!error.isEmpty())
        m_ctx.prompter.fileError(m_ctx.window, m_journal.filePath(),
                                 tr("журнал не записан (%1)").arg(error));
}

QString DocumentOperations::fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}
