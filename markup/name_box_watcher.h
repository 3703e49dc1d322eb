#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QComboBox;

// When a dialog's editable name box asks for its file to be loaded. Loading at every single
// edit would try (and report) each half-typed path; instead a load is asked for once the text
// has stopped changing for kQuietMs, at once when an entry is picked from the list, and at once
// on Enter. Text set by the program asks for nothing.
class NameBoxWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 400;

    NameBoxWatcher(QComboBox& box, std::function<void(const QString& name)> load,
                   QObject* parent = nullptr);

    bool pending() const { return m_timer.isActive(); }
    // The load a recent edit is waiting for, now (nothing when none waits).
    void flush();
    // Forgets a waiting load.
    void cancel() { m_timer.stop(); }

private:
    void loadNow(const QString& name);

    QComboBox& m_box;
    std::function<void(const QString&)> m_load;
    QTimer m_timer;
};
