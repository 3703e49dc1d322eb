#pragma once

#include "core/text_encoding.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>

// Archive copies of the editor text: "<archive folder>/" + the short date + " - " + the document's
// name + ".txt". The folder is never created: a missing folder or a failed write is reported once
// per object (once per run for the main window's), and the caller's command goes on.
class ArchiveSnapshot {
public:
    using Failure = std::function<void(const QString& path, const QString& reason)>;

    ArchiveSnapshot(QString archiveFolder, Failure onFailure);

    // Tests fix the day and the locale whose short date format names the file.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // The archive file for a document name. A "/" of the date (as in "M/d/yy") would name a
    // folder, so it becomes "-".
    QString fileFor(const QString& documentFileName) const;
    // How a failure reaches the user: once per run, for commands that go on without the copy;
    // every time, for commands that stop when the copy fails (they must say why each time).
    enum class Report { OncePerRun, Always };
    // Writes the text (in the document's encoding, atomically) over any copy of the same name;
    // false on failure.
    bool write(const QString& documentFileName, const QString& editorText,
               Report report = Report::OncePerRun, text_encoding::TextEncoding encoding = {});
    // The same for the document's bytes as they are saved (in the document's encoding); safe off
    // the UI thread (nothing is reported): returns the error text, or an empty string.
    QString writeBytes(const QString& path, const QByteArray& bytes) const;
    // Reports a failed copy (once per run, or every time).
    void reportFailure(const QString& path, const QString& error,
                       Report report = Report::OncePerRun);

private:
    QString m_folder;
    Failure m_onFailure;
    std::function<QDate()> m_today;
    QLocale m_locale;
    bool m_failureReported = false;
};
