#pragma once

#include <QObject>

#include <functional>

class DocumentsController;
class FoldController;
class RecoveryController;
class ScriptCollection;
class TypingHelper;

// Where the date and time dialog's "ask" setting goes: the options dialog's own store once it is
// wired, the settings file otherwise. Kept for the main window's lifetime.
class DateTimeOptionStore : public QObject {
public:
    explicit DateTimeOptionStore(QObject* parent) : QObject(parent) {}
    std::function<void(bool ask)> store;
};

// The feature objects wireFeatures creates, once, for the main window's lifetime (each a child
// of the main window). They are handed by reference to whatever needs them; nothing looks them
// up by name.
struct Features {
    DocumentsController& documents;
    DateTimeOptionStore& dateTimeStore;
    ScriptCollection& scripts;
    RecoveryController& recovery;
    TypingHelper& typing;
    FoldController& folds;
};
