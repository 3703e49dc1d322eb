#pragma once

#include "checks/html_check.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The list under the editor with the HTML check's findings (objectName "CheckResults"): line,
// column, kind and message, and a progress line above it ("CheckProgress").
class CheckResultsPane : public QWidget {
    Q_OBJECT

public:
    explicit CheckResultsPane(QWidget* parent = nullptr);

    void setProgress(const QString& text);
    // Replaces the list; each row keeps the index of its message in `messages`.
    void setMessages(const std::vector<html_check::Message>& messages, int shown);
    QTreeWidget* list() const { return m_list; }

signals:
    // Double click or Enter on a row: the index given to setMessages.
    void messageActivated(int index);

private:
    QLabel* m_progress;
    QTreeWidget* m_list;
};
