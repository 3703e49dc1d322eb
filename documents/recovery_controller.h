#pragma once

#include "documents/recovery_store.h"

#include <QCoreApplication>
#include <QObject>

class DocumentCommands;
class DocumentOperations;
class QTimer;

// Keeps a modified document's text in the recovery file (objectName "Recovery"): written at every
// tick of its own timer ("RecoveryTimer", as often as the auto-save) and before each auto-save,
// removed once the document is no longer modified (saved, replaced, closed). At start-up it offers
// the text a copy of the program left behind.
//
// The auto-save tick itself saves only a document that is modified and bound to a file: a file
// that was only looked at is never rewritten, and an untitled document is never put in front of
// a Save As dialog by the timer (its text is in the recovery file instead).
class RecoveryController : public QObject {
    Q_OBJECT

public:
    RecoveryController(DocumentOperations& operations, DocumentCommands& files, RecoveryStore store,
                       QObject* parent);
    ~RecoveryController() override; // a normal end: the file goes

    QTimer* timer() const { return m_timer; }
    const RecoveryStore& store() const { return m_store; }

    // Writes or removes the recovery file after the document's state.
    void keep();
    // After a command: removes the file when the document is no longer modified.
    void settle();
    // One tick of the auto-save timer.
    void autoSaveTick();
    // Asks, for each left-behind text (newest first), whether to restore it; the first "Да" puts
    // it in the editor. "Нет" leaves the file for the next start.
    void offerRestore();

private:
    DocumentOperations& m_ops;
    DocumentCommands& m_files;
    RecoveryStore m_store;
    QTimer* m_timer = nullptr;
    bool m_failureReported = false;
};
