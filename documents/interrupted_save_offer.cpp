/*
 * Turns records of interrupted saves into yes/no questions and acts on each answer. Both entry
 * points only choose which records to look up, all in a folder or those of one path, and pass them
 * to the same loop. The questions and any failure message go through DocumentOperations and its
 * context.
 */
#include "documents/interrupted_save_offer.h"

#include "core/file_save.h"
#include "core/prompter.h"
#include "documents/document_operations.h"

#include <QCoreApplication>
#include <QDir>

namespace interrupted_save_offer {
namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("InterruptedSave", text);
}

// The saves are settled one by one; a failed restore is reported and the loop goes on to the next.
void offer(DocumentOperations& ops, const QList<InterruptedSave>& saves) {
    for (const InterruptedSave& save : saves) {
        const QString text =
            tr("Сохранение файла \"%1\" было прервано, файл может быть испорчен. Вернуть его "
               "содержимое, каким оно было до сохранения?")
                .arg(QDir::toNativeSeparators(save.target));
        // Anything but "Да" counts as a refusal and discards the record, so that copy can't be
        // offered again.
        if (!ops.askYesNo(QStringLiteral("InterruptedSaveQuestion"), tr("Прерванное сохранение"),
                          text)) {
            discardInterruptedSave(save);
            continue;
        }
        const QString error = restoreInterruptedSave(save);
        if (!error.isEmpty())
            ops.context().prompter.fileError(
                ops.context().window, save.target,
                tr("прежнее содержимое не возвращено (%1); оно сохранено в %2")
                    .arg(error, QDir::toNativeSeparators(save.copy)));
    }
}

} // namespace

void offerAll(DocumentOperations& ops, const QString& folder) {
    offer(ops, interruptedSaves(folder));
}

void offerFor(DocumentOperations& ops, const QString& path, const QString& folder) {
    offer(ops, interruptedSavesOf(path, folder));
}

} // namespace interrupted_save_offer
