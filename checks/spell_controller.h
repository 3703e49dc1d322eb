#pragma once

#include "checks/markup_scan.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class CodeEditor;
class Prompter;
class QAction;
class QMenu;
class QThread;
class QTimer;
class SpellChecker;

// Spelling as you type in the main editor: unknown words of the page's text get a wavy red
// underline (an indicator; the text never changes). The shown lines are checked first, the rest
// in idle time, a few milliseconds at a time, so that typing stays quick on large files. The
// editor's context menu gets suggestions, "Пропустить" and "Добавить в словарь" for the word
// under the mouse.
class SpellController : public QObject {
    Q_OBJECT

public:
    // The dictionaries are read on a worker thread; nothing is underlined until they are in.
    SpellController(CodeEditor& editor, Prompter& prompter, QString dictionaryFolder,
                    QString userDictionary, QObject* parent = nullptr);
    ~SpellController() override;

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The dictionaries are read (or found missing).
    bool isReady() const { return m_checker != nullptr; }
    // Every line has been checked.
    bool isIdle() const;
    SpellChecker* checker() const { return m_checker.get(); }

    // Adds the word's entries at the top of the menu when the point (viewport coordinates) is on
    // an underlined word; the entries of the previous showing are removed first.
    void attachContextMenu(QMenu* menu);
    // The underlined word at a document position (bytes): its range; false when none.
    bool underlinedWordAt(long position, long* start, long* end) const;

    // Runs idle work until everything is checked or the time is up (for tests and benchmarks).
    void checkAllNow(int maxMilliseconds = 60000);

signals:
    void ready();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        markup_scan::State start;
        bool checked = false;
    };

    void onModified(int position, int type, int linesAdded);
    void reset();
    void schedule();
    void idleStep();
    bool advanceState(); // one more line start state; false when all are valid
    void checkLine(int line);
    void clearAll();
    void recheckAll();
    bool isCorrect(const QString& word);
    void fillMenu(QMenu* menu);
    void loaded(std::unique_ptr<SpellChecker> checker);

    CodeEditor& m_editor;
    Prompter& m_prompter;
    std::unique_ptr<SpellChecker> m_checker;
    QThread* m_loader = nullptr;
    QTimer* m_timer;
    bool m_enabled = true;
    bool m_reportedMissing = false;

    std::vector<Line> m_lines;
    int m_validStates = 0;   // lines [0, m_validStates) have their start state right
    int m_convergeAfter = 0; // past this line a recomputed state equal to the kept one ends it
    int m_firstUnchecked = 0;
    QHash<QString, bool> m_known; // words already looked up

    QPoint m_menuPoint;
    bool m_menuPointKnown = false;
    std::vector<QAction*> m_menuEntries;
};
