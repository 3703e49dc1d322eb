/*
 * Each call takes the next entry from a queue filled beforehand, and an empty queue gives a
 * default answer instead of waiting.
 */
#include "tests/support/scripted_prompter.h"

#include <QDialog>

int ScriptedPrompter::exec(QDialog& dialog) {
    const QString name = dialog.objectName();
    asked.append(name);
    // A hook wins over queued numbers and stays installed, so it runs at each showing of that
    // window.
    if (auto hook = m_hooks.value(name))
        return hook(dialog);
    auto it = m_answers.find(name);
    if (it == m_answers.end() || it->isEmpty())
        return 0;
    return it->dequeue();
}

Prompter::FileAnswer ScriptedPrompter::chooseFile(QWidget*, const FileRequest& request) {
    fileRequests.append(request);
    return m_files.isEmpty() ? FileAnswer{} : m_files.dequeue();
}

std::optional<QColor> ScriptedPrompter::chooseColor(QWidget*, const QColor&) {
    return m_colors.isEmpty() ? std::nullopt : m_colors.dequeue();
}

void ScriptedPrompter::message(QWidget*, Icon icon, const QString& title, const QString& text) {
    messages.append({icon, title, text});
}
