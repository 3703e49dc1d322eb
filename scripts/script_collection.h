#pragma once

#include "markup/markup_inserter.h"
#include "scripts/script_files.h"
#include "scripts/script_forest.h"

#include <QObject>

#include <functional>

class Prompter;
class QDialog;
class QTreeWidget;
class QWidget;
class TDeleteScript;
class TForm2;
class TForm3;

// The script collection in the side panel's list: add, delete, move, sort, view and insert, the
// enabling of the delete and move commands, and the collection's files. The list widget is what
// the user sees and the one copy of the entries; every change writes Baze.dat whole.
class ScriptCollection : public QObject {
    Q_OBJECT

public:
    enum class Command { Delete, Up, Down };
    struct Setup {
        QTreeWidget& tree;
        QString folder; // Scripts
        Prompter& prompter;
        QWidget* window; // parent of messages
        MarkupInserter inserter;
        // Also called while the main window is being destroyed (the list losing the focus).
        std::function<void(Command, bool enabled)> enable;
        // Shows a window modally (centred on the main window) and returns its result.
        std::function<int(QDialog&)> exec;
        // The windows are created after the collection; looked up when used.
        std::function<TForm2*()> addWindow;
        std::function<TForm3*()> viewWindow;
        std::function<TDeleteScript*()> deleteWindow;
    };
    explicit ScriptCollection(Setup setup, QObject* parent = nullptr);

    // The add dialog's "Добавить": appends the entry and writes its code file.
    bool addScript(const QString& name, const QByteArray& code);
    // The viewer's "Встьвить в основной код".
    void insertCode(const QString& text);

    void Action36Execute(); // add
    void Action37Execute(); // delete
    void Action38Execute(); // up
    void Action39Execute(); // down
    void Action99Execute(); // sort by name
    void TreeView1DblClick();

    const ScriptFiles& files() const { return m_files; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    script_forest::Path selectedPath() const;
    // Shows the entries with the entry at `selected` selected, without selection events.
    void show(const QList<ScriptEntry>& entries, const script_forest::Path& selected);
    void writeList(const QList<ScriptEntry>& entries);
    void applySelectionState();
    void applyMoveState(const QList<ScriptEntry>& entries, const script_forest::Path& selected);
    void checkFocusLeft();
    void disableAll();
    void move(bool up);

    Setup m_setup;
    ScriptFiles m_files;
    QObject* m_viewport = nullptr;
    bool m_selectionCommandsOn = false; // set by a selection, cleared when the list loses focus
};
