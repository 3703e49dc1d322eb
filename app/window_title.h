#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The main window's caption: the program's name first, then the document's name and a "*"
// while it is modified, so that two copies can be told apart in a task bar.
QString mainWindowTitle(const QString& documentName, bool modified);

// Keeps a window's caption in step with the document. The name and the modified flag change in
// many places, so the caption is brought up to date whenever the event loop is about to wait.
class WindowTitleKeeper : public QObject {
    Q_OBJECT

public:
    WindowTitleKeeper(QWidget& window, std::function<QString()> name,
                      std::function<bool()> modified);

    void refresh();

private:
    QWidget& m_window;
    std::function<QString()> m_name;
    std::function<bool()> m_modified;
    QString m_lastName;
};
