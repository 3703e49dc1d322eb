#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

// The browser-engine view of the live preview. The implementation lives in its own module
// (libtw_livepreview.so), loaded when the pane is first shown, so that the engine's libraries
// cost the program's start-up nothing. The engine renders in a process of its own: nothing a
// page does can stop the program.
class LiveWebView {
public:
    struct Events {
        std::function<void(bool ok)> loaded;                // a load() finished
        std::function<void(const QUrl& url)> linkFollowed;  // the page tried to open an address
        std::function<void(const QList<int>& path)> picked; // Ctrl+click on an element
        // The rendering process ended: crashed (or was killed from outside) unless stopRendering
        // ended it.
        std::function<void(bool crashed)> rendererGone;
    };

    virtual ~LiveWebView() = default;
    virtual QWidget* widget() = 0;
    virtual void setEvents(Events events) = 0;
    // Called before the widget goes: from then on no event and no script result is reported
    // (the engine answers pending scripts as its page is destroyed).
    virtual void shutDown() = 0;

    // A page from memory. Relative addresses resolve against `base`.
    struct Page {
        QByteArray bytes;   // the page in `charset`
        QByteArray charset; // "utf-8", "windows-1251"
        QUrl base;
        // For a page too large to hand over as one address: scripts, run in order, that write the
        // page piece by piece into an empty document of that charset and base (bytes are then
        // unused).
        QStringList writeScripts;
    };
    // Shows the page. The scroll position is kept; the last picture stays until the new one is
    // drawn.
    virtual void load(const Page& page) = 0;
    // Runs a script in a world of its own (the page's scripts cannot see it); done receives its
    // value (never called when the page is gone first).
    virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // Ends the rendering process (a page that never finishes); the next load() starts another.
    virtual void stopRendering() = 0;

    virtual double zoom() const = 0;
    virtual void setZoom(double factor) = 0;
};

extern "C" {
using CreateLiveWebViewFunction = LiveWebView* (*)(QWidget* parent);
}
#define TW_CREATE_LIVE_WEB_VIEW "tw_createLiveWebView"
