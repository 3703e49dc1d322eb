#pragma once

#include "core/command_id.h"
#include "editor/text_search.h"

#include <QCursor>
#include <QDateTime>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CodeEditor;
class FindReplaceDialog;
class GoToLineDialog;
class Prompter;
class QLabel;
class QKeyEvent;
class QLocale;
struct DocumentState;

// The gutter width for the line-number setting and the line count: 0 when hidden, else 30 px up
// to 1000 lines, 40 up to 10000, 50 up to 100000 and 60 above.
int lineNumberGutterWidth(bool lineNumbersShown, int lineCount);
// "L : C": the caret line counted from 1, the column from 0.
QString positionText(int caretLine, int caretColumn);
// The text length in kilobytes (length / 1000, no trailing zeros, no thousands separators, the
// locale's decimal separator) followed by " КБ.".
QString sizeText(qint64 length, const QLocale& locale);

// What the main editor needs from the main window; editor/ does not know the window itself.
struct MainEditorContext {
    CodeEditor& editor;
    DocumentState& document;
    Prompter& prompter;
    QString programFolder;                                   // where "cursor1.cur" is looked for
    QLabel* sizePanel = nullptr;                             // status panel 1
    QLabel* positionPanel = nullptr;                         // status panel 2
    std::function<void(const QString&)> setDocumentFileName; // status panel 0
    std::function<void(CommandId)> runCommand;               // runs the command
    std::function<GoToLineDialog*()> goToLineWindow;         // the "TGoToLine" program window
    QList<QKeySequence> windowShortcuts; // the window's command keys: the editor leaves them alone
};

// The main editor's behaviour inside the main window: the change handler and the status panels,
// the special keys, the custom mouse cursor, the active-line mark, Go to line and Find/Replace.
class MainEditorController : public QObject {
    Q_OBJECT

public:
    explicit MainEditorController(MainEditorContext context, QObject* parent = nullptr);
    ~MainEditorController() override;

    CodeEditor& editor() const { return m_ctx.editor; }
    DocumentState& document() const { return m_ctx.document; }

    // Runs on every ordinary change of the text: gutter, panel 0, panel 2, panel 1, modified.
    void handleChange();
    // The gutter width from the line-number setting and the line count.
    void updateLineNumberGutter();
    void updatePositionPanel();
    // The whole text's length (every line followed by CR LF) without building the text.
    qint64 textLength() const;

    // Go to line, modal through the Prompter; the result is applied after it returns.
    void goToLine();
    // The modeless find and replace windows (created on first use).
    void showFind();
    void showReplace();
    FindReplaceDialog* findDialog() const;
    FindReplaceDialog* replaceDialog() const;
    // Find next (down) or previous with the last search's text and options, from the caret,
    // without a dialog; "not found" as the dialogs show it. Before any search: the Find window.
    void findAgain(bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKeyDown(QKeyEvent* key);
    void handleMouseMove();
    void applyCustomCursor();
    FindReplaceDialog* ensureDialog(QPointer<FindReplaceDialog>& slot, bool replace);
    void showDialog(FindReplaceDialog* dialog);
    void findNext(FindReplaceDialog* dialog);
    void replaceNext(FindReplaceDialog* dialog);
    void replaceAll(FindReplaceDialog* dialog);
    void reportNotFound(QWidget* parent);

    MainEditorContext m_ctx;
    std::optional<SearchOptions> m_lastSearch;
    // Kept from construction: while the editor is being destroyed it is no longer a scroll
    // area, and its events must not be asked for its viewport.
    QPointer<QWidget> m_viewport;
    QPointer<FindReplaceDialog> m_find;
    QPointer<FindReplaceDialog> m_replace;

    // "cursor1.cur" as last read: the file is read again only when it changes.
    struct CursorFile {
        QDateTime modified;
        qint64 size = -1;
        std::optional<QCursor> cursor; // nullopt: the file could not be loaded
        bool reported = false;         // "Cursor not loaded" shown for this version of the file
    };
    std::optional<CursorFile> m_cursorFile;
    std::optional<QCursor> m_customCursor; // the cursor in use once one was loaded
    bool m_applyingCursor = false;
    bool m_forwardingKey = false;
};
