#include "markup/insert_from_file/file_name_command.h"

#include "core/prompter.h"

#include <QCoreApplication>

FileNameCommand::FileNameCommand(MarkupInserter inserter, Prompter& prompter, QWidget* parent)
    : m_inserter(std::move(inserter)), m_prompter(prompter), m_parent(parent) {}

QStringList FileNameCommand::chooserFilters() {
    return {QCoreApplication::translate("FileNameCommand", "Все файлы (*.*)") +
            QLatin1String(" (*)")};
}

void FileNameCommand::run() {
    Prompter::FileRequest request;
    request.title = QCoreApplication::translate("FileNameCommand", "Открыть файл");
    request.startPath = m_last;
    request.filters = chooserFilters();
    request.patternsHidden = true;
    const Prompter::FileAnswer answer = m_prompter.chooseFile(m_parent, request);
    if (!answer.accepted || answer.path.isEmpty())
        return;
    m_last = answer.path;
    // Offsets rather than "caret column + the name's length": the name may hold characters the
    // editor writes as "&#N;", or even a line break, and the caret still ends just after it.
    m_inserter.InsertAtSelectionStart(answer.path);
    m_inserter.switchToHtml();
}
