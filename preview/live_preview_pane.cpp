/*
 * Stacks a message bar, hidden at first, over the engine view in one column. The bar holds text
 * and passes its button's click on as a signal; a click does not clear the message itself.
 */
#include "preview/live_preview_pane.h"

#include "preview/live_web_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LivePreviewPane::LivePreviewPane(std::unique_ptr<LiveWebView> view, QWidget* parent)
    : QWidget(parent), m_view(std::move(view)) {
    setObjectName(QStringLiteral("LivePreviewPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("PreviewMessageBar"));
    m_bar->setAutoFillBackground(true);
    QPalette palette = m_bar->palette();
    // Both colours are set, so a dark desktop palette cannot leave light text on the light bar.
    palette.setColor(QPalette::Window, QColor(255, 244, 206));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_bar->setPalette(palette);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(6, 3, 6, 3);
    m_text = new QLabel(m_bar);
    m_text->setObjectName(QStringLiteral("PreviewMessage"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_reload = new QPushButton(tr("Обновить"), m_bar);
    m_reload->setObjectName(QStringLiteral("PreviewReload"));
    row->addWidget(m_reload);
    m_bar->hide();
    connect(m_reload, &QPushButton::clicked, this, &LivePreviewPane::reloadRequested);

    layout->addWidget(m_bar);
    m_view->widget()->setParent(this);
    layout->addWidget(m_view->widget(), 1);
}

// The view's widget is a child of the pane and goes with it; the view object goes after.
LivePreviewPane::~LivePreviewPane() {
    m_view->shutDown();
    // Must run while m_view exists: members are destroyed before QWidget's destructor deletes
    // children, so the widget would otherwise outlive its view object.
    delete m_view->widget();
}

void LivePreviewPane::showMessage(const QString& text) {
    m_text->setText(text);
    m_bar->show();
}

void LivePreviewPane::clearMessage() {
    m_bar->hide();
    m_text->clear();
}

bool LivePreviewPane::hasMessage() const {
    // isVisible() would also be false while the pane itself is off screen.
    return !m_bar->isHidden();
}

QString LivePreviewPane::message() const {
    return m_text->text();
}
