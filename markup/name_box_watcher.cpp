#include "markup/name_box_watcher.h"

#include <QComboBox>
#include <QLineEdit>

NameBoxWatcher::NameBoxWatcher(QComboBox& box, std::function<void(const QString&)> load,
                               QObject* parent)
    : QObject(parent), m_box(box), m_load(std::move(load)) {
    // Enter must neither add the text to the list nor pick a matching entry by itself: with
    // duplicates allowed and no insertion, the box leaves Enter to us.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setDuplicatesEnabled(true);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQuietMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { loadNow(m_box.currentText()); });
    connect(box.lineEdit(), &QLineEdit::textEdited, this, [this] { m_timer.start(); });
    connect(box.lineEdit(), &QLineEdit::returnPressed, this,
            [this] { loadNow(m_box.currentText()); });
    connect(&box, &QComboBox::activated, this,
            [this](int index) { loadNow(m_box.itemText(index)); });
}

void NameBoxWatcher::flush() {
    if (m_timer.isActive())
        loadNow(m_box.currentText());
}

void NameBoxWatcher::loadNow(const QString& name) {
    m_timer.stop();
    if (m_load)
        m_load(name);
}
