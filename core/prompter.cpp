#include "core/prompter.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

void Prompter::fileError(QWidget* parent, const QString& path, const QString& reason) {
    message(parent, Icon::Error, QCoreApplication::translate("Prompter", "Ошибка"),
            QCoreApplication::translate("Prompter", "Файл \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), reason));
}

int QtPrompter::exec(QDialog& dialog) {
    return dialog.exec();
}

Prompter::FileAnswer QtPrompter::chooseFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.startPath);
    dialog.setAcceptMode(request.kind == FileRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The Save As dialog replaces an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.patternsHidden);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    if (!request.startPath.isEmpty())
        dialog.selectFile(request.startPath);
    FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.path = dialog.selectedFiles().constFirst();
    const QString chosen = dialog.selectedNameFilter();
    answer.filterIndex = int(request.filters.indexOf(chosen)) + 1;
    // With the patterns hidden the dialog may name the filter by its shown label only.
    for (qsizetype i = 0; answer.filterIndex < 1 && i < request.filters.size(); ++i) {
        const QString& filter = request.filters.at(i);
        if (filter.left(filter.lastIndexOf(QLatin1Char('('))).trimmed() == chosen)
            answer.filterIndex = int(i) + 1;
    }
    if (answer.filterIndex < 1)
        answer.filterIndex = request.filterIndex;
    return answer;
}

std::optional<QColor> QtPrompter::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void QtPrompter::message(QWidget* parent, Icon icon, const QString& title, const QString& text) {
    const auto qicon = icon == Icon::Information ? QMessageBox::Information
                       : icon == Icon::Warning   ? QMessageBox::Warning
                                                 : QMessageBox::Critical;
    QMessageBox box(qicon, title, text, QMessageBox::Ok, parent);
    box.exec();
}
