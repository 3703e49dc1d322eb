/*
 * Fills a host widget with a page pane from a module loaded at run time, and with a label that
 * takes the pane's place while there is no page. create() has to run first, since it makes both.
 * Until a pane exists, showPage() and showNothing() return at once, so callers need not ask
 * whether the module was loaded.
 */
#include "wizards/css_preview.h"

#include "platform/engine_module.h"
#include "wizards/preview_pane.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const char kModule[] = "libtw_webpreview.so";

} // namespace

CssPreview::CssPreview(QWidget* host) : QObject(host), m_host(host) {}

CssPreview::~CssPreview() = default;

void CssPreview::create() {
    if (m_created)
        return;
    // Set before the load is tried, so a failed load is not repeated and adds no second error
    // label.
    m_created = true;
    auto* layout = m_host->layout();
    if (!layout) {
        layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(1, 1, 1, 1);
    }
    m_notice = new QLabel(m_host);
    m_notice->setObjectName(QStringLiteral("PreviewNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMargin(8);
    m_notice->hide();
    QString error;
    if (auto createPane = reinterpret_cast<CreatePreviewPaneFunction>(
            loadEngineModule(kModule, TW_CREATE_PREVIEW_PANE, &error))) {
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
    // The pane counts as empty from here, so the next showPage() sets the address anew instead of
    // reloading.
    m_pane->showNothing();
    m_pane->widget()->hide();
    m_notice->setText(why);
    m_notice->show();
}
