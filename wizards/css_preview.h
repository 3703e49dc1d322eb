#pragma once

#include "platform/engine_module.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class PreviewPane;
class QLabel;
class QWidget;

// The CSS wizard's preview inside a host widget. The browser engine is loaded and started with
// the first create(), never before: its libraries alone would add a noticeable time to every
// start of the program.
class CssPreview : public QObject {
    Q_OBJECT

public:
    explicit CssPreview(QWidget* host);
    ~CssPreview() override;

    // Once; later calls do nothing. Without the module the pane says so and stays empty.
    void create();
    PreviewPane* pane() const { return m_pane.get(); }

    void showPage(const QString& path);
    // An empty pane with a line saying why it is empty.
    void showNothing(const QString& why);

private:
    QWidget* m_host;
    QLabel* m_notice = nullptr;
    bool m_created = false;
    std::unique_ptr<PreviewPane> m_pane;
};
