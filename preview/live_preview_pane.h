#pragma once

#include <QWidget>

#include <memory>

class LiveWebView;
class QLabel;
class QPushButton;

// The pane beside the editor: the engine's view under a one-line message bar that says when a
// page was stopped or crashed the engine, with a button to render it again.
class LivePreviewPane : public QWidget {
    Q_OBJECT

public:
    // Takes the view; its widget becomes a child of the pane.
    LivePreviewPane(std::unique_ptr<LiveWebView> view, QWidget* parent);
    ~LivePreviewPane() override;

    LiveWebView& view() const { return *m_view; }

    void showMessage(const QString& text);
    void clearMessage();
    bool hasMessage() const;
    QString message() const;

signals:
    void reloadRequested();

private:
    std::unique_ptr<LiveWebView> m_view;
    QWidget* m_bar;
    QLabel* m_text;
    QPushButton* m_reload;
};
