// The browser-engine preview pane, built as the module libtw_webpreview.so.

#include "wizards/preview_pane.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

// Qt WebEngine's own set-up (private API, exported): the OpenGL context it shares with the
// application. Normally it runs as the application starts; the module arrives later.
namespace QtWebEngineCore {
void initialize();
}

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
    // The engine arrives after the application started: the shared OpenGL context it expects is
    // made now rather than at every start of the program (where it costs tens of milliseconds),
    // and pages are drawn by Qt Quick's software renderer, which a small sample page needs no
    // more than.
    static const bool ready = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineCore::initialize();
        return true;
    }();
    Q_UNUSED(ready);
    return new WebPreviewPane(parent);
}
