#pragma once

#include "core/prompter.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// Answers every question from a script and records what was asked. Nothing is shown, so no test
// blocks on a modal window.
class ScriptedPrompter : public Prompter {
public:
    // Answer for the next showing of the window with this objectName (queued per window). A
    // window asked without an answer gets its default (0: cancel/closed).
    void answer(const QString& windowName, int result) { m_answers[windowName].enqueue(result); }
    // Runs instead of a fixed answer: the hook may show the window, inspect it, and returns the
    // result.
    void onWindow(const QString& windowName, std::function<int(QDialog&)> hook) {
        m_hooks[windowName] = std::move(hook);
    }
    void answerFile(FileAnswer a) { m_files.enqueue(std::move(a)); }
    void answerColor(std::optional<QColor> c) { m_colors.enqueue(c); }

    QStringList asked;               // objectNames of windows shown, in order
    QList<FileRequest> fileRequests; // file choosers opened
    struct Message {
        Icon icon;
        QString title;
        QString text;
    };
    QList<Message> messages;

    int exec(QDialog& dialog) override;
    FileAnswer chooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    void message(QWidget* parent, Icon icon, const QString& title, const QString& text) override;

private:
    QHash<QString, QQueue<int>> m_answers;
    QHash<QString, std::function<int(QDialog&)>> m_hooks;
    QQueue<FileAnswer> m_files;
    QQueue<std::optional<QColor>> m_colors;
};
