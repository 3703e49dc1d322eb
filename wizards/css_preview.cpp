#include "wizards/css_preview.h"

#include "wizards/preview_pane.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside the (uninstrumented) Qt WebEngine library frees some objects through a base
// class of another size, which ASan reports as new-delete-type-mismatch and aborts on. That one
// check is off in the sanitizer build (it must be known when ASan starts, hence here and not in
// the module); every other check stays on.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

namespace {

const char kModule[] = "libtw_webpreview.so";

// Beside the executable; else one folder up, where the build's tests and benchmarks find the
// program folder. (A bare name is no use: under ASan, dlopen searches from the sanitizer's
// library, not from the executable.)
CreatePreviewPaneFunction loadModule(QString* error) {
    const QString dir = QCoreApplication::applicationDirPath();
    void* handle = nullptr;
    for (const QString& path : {dir + QLatin1Char('/') + QLatin1String(kModule),
                                dir + QStringLiteral("/../") + QLatin1String(kModule)}) {
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle || QFile::exists(path))
            break;
    }
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    // Kept loaded for the rest of the run: the engine cannot be started twice.
    auto create =
        reinterpret_cast<CreatePreviewPaneFunction>(dlsym(handle, TW_CREATE_PREVIEW_PANE));
    if (!create)
        *error = QString::fromLocal8Bit(dlerror());
    return create;
}

} // namespace

QByteArray chromiumFlags(const QByteArray& existing, bool runningAsRoot) {
    if (!runningAsRoot || existing.split(' ').contains("--no-sandbox"))
        return existing;
    return existing.isEmpty() ? QByteArray("--no-sandbox") : existing + " --no-sandbox";
}

CssPreview::CssPreview(QWidget* host) : QObject(host), m_host(host) {}

CssPreview::~CssPreview() = default;

void CssPreview::create() {
    if (m_created)
        return;
    m_created = true;
    auto* layout = m_host->layout();
    if (!layout) {
        layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(1, 1, 1, 1);
    }
    // Read by the engine as it starts, i.e. with the first view.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0));
    m_notice = new QLabel(m_host);
    m_notice->setObjectName(QStringLiteral("PreviewNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMargin(8);
    m_notice->hide();
    QString error;
    if (CreatePreviewPaneFunction createPane = loadModule(&error)) {
        m_pane.reset(createPane(m_host));
        layout->addWidget(m_pane->widget());
        layout->addWidget(m_notice);
        return;
    }
    auto* label = new QLabel(
        tr("Просмотр недоступен: не загружается %1 (%2)").arg(QLatin1String(kModule), error),
        m_host);
    label->setObjectName(QStringLiteral("PreviewError"));
    label->setWordWrap(true);
    layout->addWidget(label);
}

void CssPreview::showPage(const QString& path) {
    if (!m_pane)
        return;
    m_notice->hide();
    m_pane->widget()->show();
    m_pane->showPage(path);
}

void CssPreview::showNothing(const QString& why) {
    if (!m_pane)
        return;
    m_pane->showNothing();
    m_pane->widget()->hide();
    m_notice->setText(why);
    m_notice->show();
}
