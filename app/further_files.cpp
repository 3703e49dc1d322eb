/*
 * Asks the launcher for one program copy per file, in list order; a failure is reported through
 * the prompter before the next file's turn.
 */
#include "app/further_files.h"

#include "core/prompter.h"
#include "platform/launcher.h"

#include <QCoreApplication>

void openFurtherFiles(const QStringList& files, QWidget* window, Prompter& prompter) {
    for (const QString& file : files)
        if (!launcher().startCopyOpening(file))
            prompter.fileError(
                window, file,
                QCoreApplication::translate("CommandLine", "не удалось запустить копию программы"));
}
