#pragma once

#include <QString>

class QWidget;

// A pane that shows a local HTML page. The browser-engine implementation lives in its own
// module (libtw_webpreview.so), loaded on first use, so that the engine's libraries cost the
// program's start-up nothing.
class PreviewPane {
public:
    virtual ~PreviewPane() = default;
    virtual QWidget* widget() = 0;
    // Shows the page, reloading it in place when it is shown already.
    virtual void showPage(const QString& path) = 0;
    virtual void showNothing() = 0;
    // Page loads completed so far (successful or not).
    virtual int finishedLoads() const = 0;
};

// The module's one entry point.
extern "C" {
using CreatePreviewPaneFunction = PreviewPane* (*)(QWidget* parent);
}
#define TW_CREATE_PREVIEW_PANE "tw_createPreviewPane"
