#pragma once

#include "platform/desktop.h"

#include <QList>
#include <QUrl>

// Records what would have been handed to the desktop, so that no browser or mail program starts;
// installed for its own lifetime.
class RecordingOpener : public DesktopOpener {
public:
    RecordingOpener() : m_previous(setDesktopOpener(this)) {}
    ~RecordingOpener() override { setDesktopOpener(m_previous); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool open(const QUrl& url) override {
        opened.append(url);
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true; // false: the desktop could not be asked

private:
    DesktopOpener* m_previous;
};
