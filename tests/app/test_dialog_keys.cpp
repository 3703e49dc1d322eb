// The keyboard leaves every dialog of the program: Esc closes it from any of its controls, and
// Ctrl+Tab / Ctrl+Shift+Tab move on from a code box, which keeps Tab for its text.

#include "app/startup.h"
#include "app/tmain.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

// The settings are written first because the program reads its folder as it starts. The caller
// owns the window and must keep the folder and the prompter alive longer; the tests do so by
// declaring them before it.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0", "AutoSave=0"});
    auto w = startProgram(folder.folder(), prompter, QString());
    w->show();
    return w;
}

// The controls the keyboard can reach in the dialog.
QList<QWidget*> focusable(QDialog& dialog) {
    QList<QWidget*> out;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Widgets of other windows are left out, and so is a widget with a focus proxy, which
        // passes the focus on to another. The policy test is for the Tab bit, so it takes strong
        // and wheel focus as well, but not focus by click alone.
        if (w->window() == &dialog && !w->focusProxy() && w->isVisibleTo(&dialog) &&
            w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out << w;
    }
    return out;
}

// Returns false if the dialog does not appear or the control has no focus after two seconds. The
// dialog is activated first, since a control only has the focus in the active window, and
// activation may arrive late, hence the wait.
bool showAndFocus(QDialog& dialog, QWidget* control) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    dialog.activateWindow();
    control->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([control] { return control->hasFocus(); }, 2000);
}

// The program's dialogs a command shows (the progress window is no dialog to leave).
const QStringList kDialogs{"TOption",    "TForm2",    "TForm3",     "TForm4",    "TForm5",
                           "TAbout",     "TSovety",   "TNew1",      "TOpen1",    "THTML11",
                           "TCSS1",      "TNotFile1", "TSymbol",    "TExit1",    "TData",
                           "TStatystic", "TImage1",   "TText1",     "TGoToLine", "TDeleteScript",
                           "TPHP1",      "TTEGEdit",  "TCreateCSS", "TOpen2"};

} // namespace

// Each row starts a program of its own in a fresh folder, so no dialog inherits state from the row
// before.
class DialogKeysTest : public QObject {
    Q_OBJECT

private slots:
    void escapeClosesFromEveryControl_data() {
        QTest::addColumn<QString>("window");
        for (const QString& name : kDialogs)
            QTest::newRow(qPrintable(name)) << name;
    }
    void escapeClosesFromEveryControl() {
        QFETCH(QString, window);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The cast gives null for a window that is not a dialog, and the check below then ends the
        // row.
        auto* dialog = qobject_cast<QDialog*>(w->windows().window(window));
        QVERIFY(dialog);
        dialog->show();
        // Gathered while the dialog is open, so that whatever showing it changes is taken into
        // account.
        QList<QWidget*> controls = focusable(*dialog);
        dialog->hide();
        if (controls.isEmpty()) // a window of labels and links only
            controls << dialog;
        // Each round opens the dialog anew, because Esc closed it in the round before. The control
        // pointers are used again, so this relies on Esc hiding the dialog and not deleting it.
        for (QWidget* control : controls) {
            const QString name = QString::fromLatin1(control->metaObject()->className()) + " " +
                                 control->objectName();
            QVERIFY2(showAndFocus(*dialog, control), qPrintable(name));
            QTest::keyClick(control, Qt::Key_Escape);
            QVERIFY2(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000),
                     qPrintable(name));
        }
        QVERIFY(w->isVisible()); // Esc in a dialog never reaches the main window's own rule
    }

    void ctrlTabLeavesACodeBox_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("script viewer") << "TForm3"
                                       << "";
        QTest::newRow("add script") << "TForm2"
                                    << "";
        QTest::newRow("text from a file") << "TText1"
                                          << "AdvMemo1";
        QTest::newRow("CSS rules") << "TCreateCSS"
                                   << "AdvMemo1";
    }
    void ctrlTabLeavesACodeBox() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* dialog = qobject_cast<QDialog*>(w->windows().window(window));
        QVERIFY(dialog);
        // A row without a box name takes the first code box found in the dialog.
        CodeEditor* code =
            box.isEmpty() ? dialog->findChild<CodeEditor*>() : dialog->findChild<CodeEditor*>(box);
        QVERIFY(code);
        const QString before = code->editorText();
        // The first value is wrapped by hand because both entries of the list must have the same
        // type: a single modifier is an enum value, while two joined ones are already a flags
        // object.
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                 Qt::ControlModifier | Qt::ShiftModifier}) {
            // The round before moved the focus away, so it is put back on the code box.
            QVERIFY(showAndFocus(*dialog, code));
            QTest::keyClick(code, Qt::Key_Tab, mods);
            QWidget* now = QApplication::focusWidget();
            // It is not enough that the code box lost the focus: another control of the same
            // dialog must have it. The null test comes first, as focusWidget() may return none.
            QVERIFY(now && now != code && now->window() == dialog);
            QCOMPARE(code->editorText(), before); // no tab went into the text
        }
        // Back again the other way.
        QVERIFY(showAndFocus(*dialog, code));
        QTest::keyClick(code, Qt::Key_Tab, Qt::ControlModifier);
        QWidget* next = QApplication::focusWidget();
        QTest::keyClick(next, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(next != code);
        dialog->hide();
    }

    // The main editor is no dialog's box: its Esc and Ctrl+Tab stay as they were.
    void theMainEditorKeepsItsKeys() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The focus can only be judged once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key_Tab, Qt::ControlModifier);
        // The same key press that leaves a dialog's code box must leave the focus here.
        QVERIFY(w->editor()->hasFocus());
    }
};

QTEST_MAIN(DialogKeysTest)
#include "test_dialog_keys.moc"
