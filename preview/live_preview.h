#pragma once

#include "core/text_encoding.h"
#include "preview/element_map.h"
#include "preview/live_preview_pane.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class CodeEditor;
class IniFile;
class Prompter;
class QSplitter;
class QThread;
struct PreparedPage;

// The live preview: a pane right of the editor that shows the page the editor holds, rendered
// from the text (never from the file) a moment after typing pauses, and follows the caret.
// The engine is loaded when the pane is first shown. Settings: section "PREVIEW" of
// Setting.ini, keys "Visible" (0/1), "PaneShare" (pane width in thousandths of the split) and
// "Zoom" (percent).
class LivePreview : public QObject {
    Q_OBJECT

public:
    struct Context {
        CodeEditor& editor;
        std::function<QString()> documentPath; // empty for an untitled document
        std::function<text_encoding::TextEncoding()> encoding;
        QString programFolder;
        IniFile& ini;
        Prompter& prompter;
        QWidget* window = nullptr;
        std::function<void(const QUrl&)> openLink; // the desktop's web browser
    };

    // Typing pause before a render; a render that has not finished after kRenderLimitMs is
    // stopped.
    static constexpr int kPauseMs = 200;
    static constexpr int kRenderLimitMs = 5000;
    static constexpr int kFollowPauseMs = 120;
    // Large pages take the engine long to lay out, looping or not: each megabyte beyond the
    // first adds this much to the limit.
    static constexpr int kRenderLimitPerMbMs = 4000;

    LivePreview(Context context, QObject* parent);
    ~LivePreview() override;

    // Shows or hides the pane and stores the choice. Showing loads the engine the first time;
    // when that fails the user is told what failed and false is returned (the pane stays
    // closed).
    bool setShown(bool shown);
    bool isShown() const;
    // The pane as the settings left it (hidden unless "Visible" is 1); returns whether shown.
    bool restore();

    LivePreviewPane* pane() const { return m_pane; }
    const ElementMap& map() const { return m_map; }
    int renders() const { return m_renders; }
    bool isRendering() const { return m_stage != Stage::Idle; }
    // Renders the present text at once (the reload button's effect).
    void renderNow();
    // The module to load; tests name a missing one.
    void setModuleName(const QByteArray& name) { m_module = name; }

signals:
    void shownChanged(bool shown);
    void rendered();
    void followed(bool found);

private:
    enum class Stage { Idle, Preparing, Rendering };

    bool createPane();
    void saveLayout();
    void requestRender();
    void startPreparing();
    void prepared(PreparedPage page);
    void loaded(bool ok);
    void renderTimedOut();
    void rendererGone(bool crashed);
    void follow();
    void picked(const QList<int>& path);
    void probe();

    Context m_ctx;
    QByteArray m_module = "libtw_livepreview.so";
    QPointer<LivePreviewPane> m_pane;
    QPointer<QSplitter> m_splitter;
    bool m_failed = false;
    QTimer m_pause;
    QTimer m_renderLimit;
    QTimer m_followPause;
    Stage m_stage = Stage::Idle;
    bool m_pending = false;
    QThread* m_worker = nullptr;
    ElementMap m_map;
    int m_followedElement = -1;
    int m_renders = 0;
    QString m_probe;
};
