/*
 * Shows check findings as a flat four-column list under a progress label. setMessages builds a row
 * for each listed message and stores the message's index in the row; activating the row reads that
 * index back and emits it as messageActivated. The pane keeps no messages itself, so whoever
 * receives the index must still hold the vector in the order it was passed.
 */
#include "checks/check_results_pane.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Enter (which a tree view leaves to its window) activates the row too.
class ResultList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // With no current row the key falls through to the base class, so the signal sent here
        // always carries a real item. Returning early keeps the key from being handled a second
        // time.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            emit itemActivated(currentItem(), 0);
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

CheckResultsPane::CheckResultsPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CheckResultsPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("CheckProgress"));
    layout->addWidget(m_progress);
    m_list = new ResultList(this);
    m_list->setObjectName(QStringLiteral("CheckResults"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({tr("Строка"), tr("Столбец"), tr("Вид"), tr("Сообщение")});
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        if (item)
            emit messageActivated(item->data(0, Qt::UserRole).toInt());
    });
}

void CheckResultsPane::setProgress(const QString& text) {
    m_progress->setText(text);
}

void CheckResultsPane::setMessages(const std::vector<html_check::Message>& messages, int shown) {
    // Painting is held back until the list is whole again, as it can run to thousands of rows.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(shown);
    // Bounded by both numbers: shown = 10 with 3 messages gives 3 rows.
    for (int i = 0; i < shown && i < static_cast<int>(messages.size()); ++i) {
        const html_check::Message& m = messages[static_cast<std::size_t>(i)];
        auto* item = new QTreeWidgetItem(
            {QString::number(m.line), QString::number(m.column),
             m.severity == html_check::Severity::Error ? tr("ошибка") : tr("предупреждение"),
             m.text});
        item->setData(0, Qt::UserRole, i);
        item->setToolTip(3, m.text);
        items << item;
    }
    // One insertion for all rows is much cheaper than one each. The tree owns the items from here
    // and frees them in clear().
    m_list->addTopLevelItems(items);
    // Column 3, the message, is left out because the header stretches it over the remaining width.
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    // A current row lets Enter work as soon as the list gets the focus.
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first());
    m_list->setUpdatesEnabled(true);
}
