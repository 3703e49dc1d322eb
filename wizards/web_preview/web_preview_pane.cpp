// The browser-engine preview pane, built as the module libtw_webpreview.so.

#include "wizards/preview_pane.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class WebPreviewPane : public PreviewPane {
public:
    explicit WebPreviewPane(QWidget* parent) : m_view(new QWebEngineView(parent)) {
        m_view->setObjectName(QStringLiteral("WebBrowser1"));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this] { ++m_loads; });
    }
    // The view belongs to its parent widget.
    ~WebPreviewPane() override = default;

    QWidget* widget() override { return m_view; }

    void showPage(const QString& path) override {
        const QUrl url = QUrl::fromLocalFile(path);
        if (!m_empty && m_view->url() == url) {
            // The style sheet changed on disk: fetch everything again; the old picture stays
            // until the new one is painted.
            m_view->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
            return;
        }
        m_empty = false;
        m_view->setUrl(url);
    }

    void showNothing() override {
        if (m_empty)
            return;
        m_empty = true;
        m_view->setHtml(QString());
    }

    int finishedLoads() const override { return m_loads; }

private:
    QWebEngineView* m_view;
    bool m_empty = true;
    int m_loads = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) PreviewPane*
tw_createPreviewPane(QWidget* parent) {
    return new WebPreviewPane(parent);
}
