#include "documents/archive_snapshot.h"

#include "core/file_save.h"
#include "documents/document_file.h"

#include <QCoreApplication>
#include <QDir>

ArchiveSnapshot::ArchiveSnapshot(QString archiveFolder, Failure onFailure)
    : m_folder(std::move(archiveFolder)), m_onFailure(std::move(onFailure)),
      m_today([] { return QDate::currentDate(); }) {}

QString ArchiveSnapshot::fileFor(const QString& documentFileName) const {
    QString date = m_locale.toString(m_today(), QLocale::ShortFormat);
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(m_folder).filePath(date + QLatin1String(" - ") + documentFileName +
                                   QLatin1String(".txt"));
}

bool ArchiveSnapshot::write(const QString& documentFileName, const QString& editorText,
                            Report report, text_encoding::TextEncoding encoding) {
    const QString path = fileFor(documentFileName);
    QString error;
    if (!QDir(m_folder).exists())
        error = QCoreApplication::translate("ArchiveSnapshot", "папка %1 не найдена")
                    .arg(QDir::toNativeSeparators(m_folder));
    else
        error = writeDocumentFile(path, editorText, encoding);
    if (error.isEmpty())
        return true;
    reportFailure(path, error, report);
    return false;
}

QString ArchiveSnapshot::writeBytes(const QString& path, const QByteArray& bytes) const {
    if (!QDir(m_folder).exists())
        return QCoreApplication::translate("ArchiveSnapshot", "папка %1 не найдена")
            .arg(QDir::toNativeSeparators(m_folder));
    return saveFileKeepingIdentity(path, bytes);
}

void ArchiveSnapshot::reportFailure(const QString& path, const QString& error, Report report) {
    if ((!m_failureReported || report == Report::Always) && m_onFailure) {
        m_failureReported = true;
        m_onFailure(path, error);
    }
}
