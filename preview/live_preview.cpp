/*
 * Keeps a rendered page beside the editor in step with its text and caret. After a pause in
 * typing, the text is copied, prepared on a worker thread and loaded into the view, while m_stage
 * goes from Idle through Preparing and Rendering back to Idle; a request that arrives in between
 * only sets m_pending. The element map that comes with each page links the two sides: follow turns
 * the caret into a path in the page, and picked turns a clicked path into a caret position. The
 * web view comes from a module loaded when the pane is first shown.
 */
#include "preview/live_preview.h"

#include "core/ini_file.h"
#include "core/prompter.h"
#include "core/split_around.h"
#include "editor/code_editor.h"
#include "platform/engine_module.h"
#include "preview/live_preview_pane.h"
#include "preview/live_web_view.h"
#include "preview/page_preparation.h"

#include <QApplication>
#include <QSplitter>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const QString kSection = QStringLiteral("PREVIEW");

// Gumbo walks the tree recursively as it frees it: a deeply nested page needs a deep stack.
// Reserved, not touched, so a large one costs address space only.
constexpr uint kWorkerStack = 1024u * 1024u * 1024u;

} // namespace

LivePreview::LivePreview(Context context, QObject* parent)
    : QObject(parent), m_ctx(std::move(context)),
      m_probe(qEnvironmentVariable("TW_PREVIEW_PROBE")) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    m_renderLimit.setSingleShot(true);
    m_renderLimit.setInterval(kRenderLimitMs);
    m_followPause.setSingleShot(true);
    m_followPause.setInterval(kFollowPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::requestRender);
    connect(&m_renderLimit, &QTimer::timeout, this, &LivePreview::renderTimedOut);
    connect(&m_followPause, &QTimer::timeout, this, &LivePreview::follow);
    // Each edit starts the timer afresh, so a run of quick typing leads to one render, kPauseMs
    // after its last change.
    connect(&m_ctx.editor, &CodeEditor::textEdited, this, [this] {
        if (isShown())
            m_pause.start();
    });
    connect(&m_ctx.editor, &QsciScintilla::cursorPositionChanged, this, [this] {
        if (isShown())
            m_followPause.start();
    });
    // No signal for a changed zoom is connected here, so without this a new zoom would be stored
    // only when the pane is hidden or the splitter moved.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { saveLayout(); });
}

LivePreview::~LivePreview() {
    // The worker only reads its own copy of the text; it is let finish.
    if (m_worker) {
        // The finished handler set up in startPreparing runs on this object's thread and can no
        // longer run once the object is being destroyed, so the thread is deleted here instead.
        m_worker->wait();
        delete m_worker;
    }
}

bool LivePreview::isShown() const {
    // isHidden rather than isVisible: a pane that has been shown counts even while the main window
    // itself is not on screen yet.
    return m_pane && !m_pane->isHidden();
}

bool LivePreview::restore() {
    if (m_ctx.ini.readInteger(kSection, QStringLiteral("Visible"), 0) != 1)
        return false;
    return setShown(true);
}

bool LivePreview::setShown(bool shown) {
    if (shown == isShown())
        return shown;
    if (shown) {
        if (!m_pane && !createPane())
            return false;
        // The pane must be shown before renderNow, because requestRender does nothing while
        // isShown is false.
        m_pane->show();
        renderNow();
        m_followedElement = -1;
    } else {
        // Saved before the pane is hidden, since saveLayout does not record the share of a hidden
        // pane.
        saveLayout();
        m_pause.stop();
        m_followPause.stop();
        // The keyboard goes back to the text rather than to nowhere.
        const bool hadFocus = m_pane->isAncestorOf(QApplication::focusWidget());
        m_pane->hide();
        if (hadFocus)
            m_ctx.editor.setFocus();
    }
    m_ctx.ini.writeInteger(kSection, QStringLiteral("Visible"), shown ? 1 : 0);
    emit shownChanged(shown);
    return shown;
}

// Runs until it succeeds once; afterwards the pane is only hidden and shown again. On failure the
// user gets a message and m_pane stays null, so the next attempt to show the preview tries the
// module again.
bool LivePreview::createPane() {
    QString error;
    auto create = reinterpret_cast<CreateLiveWebViewFunction>(
        loadEngineModule(m_module.constData(), TW_CREATE_LIVE_WEB_VIEW, &error));
    LiveWebView* view = create ? create(nullptr) : nullptr;
    if (!view) {
        if (create && error.isEmpty())
            error = tr("модуль не создал окно просмотра");
        m_ctx.prompter.message(m_ctx.window, Prompter::Icon::Error, tr("Живой просмотр"),
                               tr("Живой просмотр недоступен: не загружается %1 (%2).")
                                   .arg(QString::fromLatin1(m_module), error));
        return false;
    }
    CodeEditor& editor = m_ctx.editor;
    // Moving the editor into the splitter takes its focus away; it gets it back (also when the
    // window has not been activated yet, as when the pane comes back at start-up).
    QWidget* focus = editor.window()->focusWidget();
    const bool hadFocus = !focus || focus == &editor;
    m_splitter = splitAround(editor, Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("PreviewSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_pane = new LivePreviewPane(std::unique_ptr<LiveWebView>(view), m_splitter);
    m_splitter->addWidget(m_pane);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    if (hadFocus)
        editor.setFocus();

    // The share is stored in thousandths of the splitter's width: 450 at a width of 1000 gives the
    // editor 550 and the pane 450. The limits keep a damaged setting from squeezing either side to
    // nothing.
    const int share =
        std::clamp(m_ctx.ini.readInteger(kSection, QStringLiteral("PaneShare"), 450), 100, 900);
    const int total = std::max(200, m_splitter->width());
    m_splitter->setSizes({total * (1000 - share) / 1000, total * share / 1000});
    const int zoom =
        std::clamp(m_ctx.ini.readInteger(kSection, QStringLiteral("Zoom"), 100), 25, 500);
    view->setZoom(zoom / 100.0);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { saveLayout(); });
    connect(m_pane, &LivePreviewPane::reloadRequested, this, &LivePreview::renderNow);

    // The view belongs to the pane and the pane to the splitter, not to this object, so its events
    // may arrive after this object is gone. Each callback checks the guarded pointer first.
    QPointer<LivePreview> self(this);
    view->setEvents({
        .loaded =
            [self](bool ok) {
                if (self)
                    self->loaded(ok);
            },
        .linkFollowed =
            [self](const QUrl& url) {
                if (self && self->m_ctx.openLink)
                    self->m_ctx.openLink(url);
            },
        .picked =
            [self](const QList<int>& path) {
                if (self)
                    self->picked(path);
            },
        .rendererGone =
            [self](bool crashed) {
                if (self)
                    self->rendererGone(crashed);
            },
    });
    return true;
}

void LivePreview::saveLayout() {
    if (!m_pane || !m_splitter)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // A total of zero would mean a division by zero, and a hidden pane has no width worth storing,
    // so the last share is kept in both cases.
    if (total > 0 && !m_pane->isHidden())
        m_ctx.ini.writeInteger(kSection, QStringLiteral("PaneShare"),
                               sizes.value(1) * 1000 / total);
    m_ctx.ini.writeInteger(kSection, QStringLiteral("Zoom"), qRound(m_pane->view().zoom() * 100));
}

void LivePreview::renderNow() {
    // A pause still running would ask for a second render of the same text.
    m_pause.stop();
    if (m_pane)
        m_pane->clearMessage();
    requestRender();
}

void LivePreview::requestRender() {
    if (!isShown())
        return;
    // One render at a time; the latest text follows when it is done.
    if (m_stage != Stage::Idle) {
        // However many requests come during a render, they merge into one that takes the text as
        // it stands when that render is done.
        m_pending = true;
        return;
    }
    startPreparing();
}

void LivePreview::startPreparing() {
    m_stage = Stage::Preparing;
    m_pending = false;
    // A memory copy of the editor's bytes: encoding and parsing happen on the worker.
    auto input = std::make_shared<QByteArray>(m_ctx.editor.documentUtf8());
    // The encoding and the base address are fetched here, before the thread starts, so that the
    // worker never touches the editor or the callbacks of the context.
    const text_encoding::TextEncoding encoding =
        m_ctx.encoding ? m_ctx.encoding() : text_encoding::TextEncoding{};
    const QUrl base = page_preparation::baseFor(
        m_ctx.documentPath ? m_ctx.documentPath() : QString(), m_ctx.programFolder);
    auto output = std::make_shared<PreparedPage>();
    m_worker = QThread::create([input, encoding, base, output] {
        *output = page_preparation::prepare(*input, encoding, base);
        // Frees the copy of the text as soon as it has been used, not only when the thread object
        // is deleted.
        input->clear();
    });
    m_worker->setStackSize(kWorkerStack);
    // With this as context the handler runs on this object's thread. m_worker is cleared before
    // prepared is called, because the render that prepared begins may lead to the next worker.
    connect(m_worker, &QThread::finished, this, [this, output] {
        m_worker->deleteLater();
        m_worker = nullptr;
        prepared(std::move(*output));
    });
    m_worker->start(QThread::LowPriority);
}

void LivePreview::prepared(PreparedPage page) {
    // The pane was hidden while the worker ran: the page is dropped, and showing the pane again
    // asks for a new one.
    if (!isShown()) {
        m_stage = Stage::Idle;
        return;
    }
    m_map = std::move(page.map);
    // The index referred to the map just replaced; without the reset, a different element with the
    // same number would be taken for one already followed.
    m_followedElement = -1;
    m_stage = Stage::Rendering;
    const qsizetype characters = m_map.isEmpty() ? 0 : m_map.element(0).extentEnd;
    const qsizetype mb = 1024 * 1024;
    // Each further megabyte begun adds one allowance: 1048576 characters add none, 1048577 add
    // one, and 3145728 add two.
    const qsizetype extraMb = characters <= mb ? 0 : (characters - 1) / mb;
    m_renderLimit.start(kRenderLimitMs + int(extraMb) * kRenderLimitPerMbMs);
    m_pane->view().load(page.page);
}

void LivePreview::loaded(bool) {
    // A report that comes after a timeout or a crash has already ended the render is ignored. The
    // result flag is not used: a failed load ends the render as well.
    if (m_stage != Stage::Rendering)
        return;
    m_renderLimit.stop();
    // The stage must be Idle before requestRender below, which would otherwise only set m_pending
    // again.
    m_stage = Stage::Idle;
    ++m_renders;
    emit rendered();
    probe();
    if (m_pending)
        requestRender();
}

void LivePreview::renderTimedOut() {
    if (m_stage != Stage::Rendering)
        return;
    m_pane->view().stopRendering();
    m_stage = Stage::Idle;
    m_pending = false;
    // Starting the timer with a duration also sets its interval, so the message names the limit of
    // this very page, with the allowance for its size.
    m_pane->showMessage(tr("Страница не отрисовалась за %1 с и остановлена (возможно, её сценарий "
                           "не завершается).")
                            .arg(m_renderLimit.interval() / 1000));
}

void LivePreview::rendererGone(bool crashed) {
    if (!crashed || !m_pane)
        return;
    m_renderLimit.stop();
    m_stage = Stage::Idle;
    m_pending = false;
    m_pane->showMessage(tr("Процесс просмотра аварийно завершился на этой странице."));
}

void LivePreview::follow() {
    if (!isShown() || m_map.isEmpty())
        return;
    const int index = m_map.elementAt(m_ctx.editor.selectionStart());
    const QList<int> path = m_map.pathOf(index);
    // Only what is drawn: the body's own descendants.
    if (index == m_followedElement || path.size() < 2 || path.front() != 1)
        return;
    m_followedElement = index;
    QPointer<LivePreview> self(this);
    m_pane->view().runScript(page_preparation::followScript(path), [self](const QVariant& found) {
        if (!self)
            return;
        emit self->followed(found.toBool());
        self->probe();
    });
}

void LivePreview::picked(const QList<int>& path) {
    const int index = m_map.elementAtPath(path);
    // Scripts can change the page after it was loaded, so a clicked path may lead to no element of
    // the source; the caret then stays where it is.
    if (index < 0)
        return;
    CodeEditor& editor = m_ctx.editor;
    editor.setSelectionLength(0);
    editor.setSelectionStart(int(m_map.element(index).start));
    editor.ensureCursorVisible();
    // The caret is where the user clicked: the preview need not chase it.
    m_followedElement = index;
    // Moving the caret above also starts this timer, through cursorPositionChanged.
    m_followPause.stop();
    editor.setFocus();
}

// A test hook: TW_PREVIEW_PROBE holds an expression evaluated against the page after each render
// and caret follow; its value goes to the standard error stream.
void LivePreview::probe() {
    if (m_probe.isEmpty() || !m_pane)
        return;
    // The callback captures nothing, so it can still run after this object is gone.
    m_pane->view().runScript(m_probe, [](const QVariant& value) {
        std::fprintf(stderr, "tw-preview-probe: %s\n", value.toString().toUtf8().constData());
        std::fflush(stderr);
    });
}
