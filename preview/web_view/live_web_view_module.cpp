// The live preview's browser-engine view, built as the module libtw_livepreview.so.

#include "preview/live_web_view.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>
#include <utility>

#include <signal.h>

// Qt WebEngine's own set-up (private API, exported): the OpenGL context it shares with the
// application. Normally it runs as the application starts; the module arrives later.
namespace QtWebEngineCore {
void initialize();
}

namespace {

constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;
const char kPickHost[] = "tagwrighter.invalid";

// Ctrl+click reports the element's path (element-child indices below <html>) as a navigation
// the view refuses; the page's own handlers never see the click.
const char kPickScript[] = R"JS(
(function () {
  if (window.__twPick) window.removeEventListener('click', window.__twPick, true);
  window.__twPick = function (e) {
    if (!e.ctrlKey) return;
    var n = e.target;
    while (n && n.nodeType !== 1) n = n.parentNode;
    var path = [];
    while (n && n !== document.documentElement) {
      var i = 0, s = n;
      while ((s = s.previousElementSibling)) ++i;
      path.unshift(i);
      n = n.parentElement;
    }
    if (!n) return;
    e.preventDefault();
    e.stopPropagation();
    location.href = 'https://tagwrighter.invalid/pick?' + path.join('.');
  };
  window.addEventListener('click', window.__twPick, true);
})();
)JS";

class LivePage : public QWebEnginePage {
public:
    LivePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    LiveWebView::Events* events = nullptr;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (url.host() == QLatin1String(kPickHost) && url.path() == QLatin1String("/pick")) {
            QList<int> path;
            for (const QString& step : url.query().split(QLatin1Char('.'), Qt::SkipEmptyParts))
                path.append(step.toInt());
            if (events && events->picked)
                events->picked(path);
            return false;
        }
        // Frames inside the page load as in a browser; the page itself only ever shows what the
        // editor holds (its own loads are data addresses).
        if (!isMainFrame || url.scheme() == QLatin1String("data"))
            return true;
        if (type == NavigationTypeLinkClicked && events && events->linkFollowed)
            events->linkFollowed(url);
        return false;
    }

    // A link to a new window: its address goes to the browser, no window opens.
    QWebEnginePage* createWindow(WebWindowType) override;
};

// Takes the first address a new window would load, hands it on and goes away.
class WindowCatcher : public QWebEnginePage {
public:
    WindowCatcher(QWebEngineProfile* profile, LivePage* owner)
        : QWebEnginePage(profile, owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame && m_owner && m_owner->events && m_owner->events->linkFollowed &&
            !url.isEmpty())
            m_owner->events->linkFollowed(url);
        deleteLater();
        return false;
    }

private:
    QPointer<LivePage> m_owner;
};

QWebEnginePage* LivePage::createWindow(WebWindowType) {
    return new WindowCatcher(profile(), this);
}

class LiveView : public LiveWebView {
public:
    explicit LiveView(QWidget* parent) : m_view(new QWebEngineView(parent)) {
        m_view->setObjectName(QStringLiteral("LiveWebView"));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        // An off-the-record profile: the preview keeps nothing on disk.
        m_profile = std::make_unique<QWebEngineProfile>();
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_page = new LivePage(m_profile.get(), m_view);
        m_page->events = &m_events;
        QWebEngineSettings* s = m_page->settings();
        // Pages from a local folder load their images, style sheets and scripts from it.
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        m_view->setPage(m_page);

        QWebEngineScript pick;
        pick.setName(QStringLiteral("tw-pick"));
        pick.setSourceCode(QString::fromLatin1(kPickScript));
        pick.setInjectionPoint(QWebEngineScript::DocumentCreation);
        pick.setWorldId(kWorld);
        pick.setRunsOnSubFrames(false);
        m_page->scripts().insert(pick);

        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view,
                         [this](bool ok) { finished(ok); });
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_view,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             const bool crashed =
                                 !m_stopping && status != QWebEnginePage::NormalTerminationStatus;
                             m_stopping = false;
                             m_writePending = false;
                             if (m_events.rendererGone)
                                 m_events.rendererGone(crashed);
                         });
    }
    // The view (and the page with it) belongs to its parent widget, which goes first; the
    // profile must outlive the page.
    ~LiveView() override = default;

    QWidget* widget() override { return m_view; }
    void setEvents(Events events) override { m_events = std::move(events); }
    void shutDown() override {
        *m_alive = false;
        m_events = {};
        m_page->events = nullptr;
    }

    void load(const Page& page) override {
        m_scroll = m_page->scrollPosition();
        keepScroll();
        m_writeScripts = page.writeScripts;
        m_writePending = !page.writeScripts.isEmpty();
        const QString mime =
            QStringLiteral("text/html;charset=") + QString::fromLatin1(page.charset);
        m_page->setContent(m_writePending ? QByteArray() : page.bytes, mime, page.base);
    }

    void runScript(const QString& script, std::function<void(const QVariant&)> done) override {
        m_page->runJavaScript(script, kWorld, [alive = m_alive, done](const QVariant& value) {
            if (*alive && done)
                done(value);
        });
    }

    void stopRendering() override {
        const qint64 pid = m_page->renderProcessPid();
        m_writePending = false;
        if (pid > 0) {
            m_stopping = true;
            ::kill(pid_t(pid), SIGKILL);
        }
    }

    double zoom() const override { return m_view->zoomFactor(); }
    void setZoom(double factor) override { m_view->setZoomFactor(factor); }

private:
    // The new page opens where the last one was scrolled to, as early as its body exists.
    void keepScroll() {
        QWebEngineScriptCollection& scripts = m_page->scripts();
        for (const QWebEngineScript& old : scripts.find(QStringLiteral("tw-scroll")))
            scripts.remove(old);
        QWebEngineScript scroll;
        scroll.setName(QStringLiteral("tw-scroll"));
        scroll.setSourceCode(scrollScript());
        scroll.setInjectionPoint(QWebEngineScript::DocumentReady);
        scroll.setWorldId(kWorld);
        scroll.setRunsOnSubFrames(false);
        scripts.insert(scroll);
    }

    QString scrollScript() const {
        return QStringLiteral("window.scrollTo(%1, %2);").arg(m_scroll.x()).arg(m_scroll.y());
    }

    void finished(bool ok) {
        if (m_writePending) {
            // The empty document of the right charset and base is there: write the page in.
            m_writePending = false;
            std::shared_ptr<bool> alive = m_alive;
            const QStringList scripts = std::exchange(m_writeScripts, {});
            for (qsizetype i = 0; i < scripts.size(); ++i) {
                if (i + 1 < scripts.size()) {
                    m_page->runJavaScript(scripts[i], QWebEngineScript::MainWorld);
                    continue;
                }
                m_page->runJavaScript(
                    scripts[i], QWebEngineScript::MainWorld, [this, alive](const QVariant&) {
                        if (!*alive)
                            return;
                        m_page->runJavaScript(QString::fromLatin1(kPickScript) + scrollScript(),
                                              kWorld);
                        if (m_events.loaded)
                            m_events.loaded(true);
                    });
            }
            return;
        }
        if (ok)
            m_page->runJavaScript(scrollScript(), kWorld);
        if (m_events.loaded)
            m_events.loaded(ok);
    }

    QWebEngineView* m_view;
    std::unique_ptr<QWebEngineProfile> m_profile;
    LivePage* m_page = nullptr;
    Events m_events;
    QPointF m_scroll;
    QStringList m_writeScripts;
    bool m_writePending = false;
    bool m_stopping = false;
    // False once the pane is going: late answers from the engine find nobody.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

extern "C" __attribute__((visibility("default"))) LiveWebView*
tw_createLiveWebView(QWidget* parent) {
    // As the CSS wizard's module does: the engine's shared context is made now rather than at
    // every start, and pages are drawn by Qt Quick's software renderer.
    static const bool ready = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineCore::initialize();
        return true;
    }();
    Q_UNUSED(ready);
    return new LiveView(parent);
}
