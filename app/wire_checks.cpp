/*
 * Connects the HTML check, the spelling check and the typograph to their commands. A splitter is
 * put around the editor first, because the HTML controller needs the result pane it holds. The
 * spelling and reference options are read from the ini file into their menu actions at start-up,
 * and their handlers write them back. The typograph has no controller: its handler works on the
 * editor directly and reads the reference option from the action at each run.
 */
#include "app/wire_checks.h"

#include "app/tmain.h"
#include "checks/check_results_pane.h"
#include "checks/html_check_controller.h"
#include "checks/spell_controller.h"
#include "checks/typograph.h"
#include "core/split_around.h"
#include "editor/code_editor.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>

namespace {

const QString kSection = QStringLiteral("Checks");
const QString kSpellingKey = QStringLiteral("Spelling");
const QString kReferencesKey = QStringLiteral("TypographReferences");
const QString kDictionaries = QStringLiteral("/usr/share/hunspell");

// The result pane goes under the editor, the two in a splitter where the editor stood.
CheckResultsPane* addResultPane(CodeEditor& editor) {
    QSplitter* splitter = splitAround(editor, Qt::Vertical);
    splitter->setObjectName(QStringLiteral("CheckSplitter"));
    // Neither part can be dragged down to nothing; with the factors below, extra height is shared
    // 4 to 1 in the editor's favour.
    splitter->setChildrenCollapsible(false);
    auto* pane = new CheckResultsPane(splitter);
    splitter->addWidget(pane);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The pane starts hidden, so the editor keeps the whole height until something shows it.
    pane->hide();
    return pane;
}

// Runs the typograph on the selection, or on the whole text when nothing is selected, as one
// edit that replaces only what changed.
void runTypograph(CodeEditor& editor, bool namedReferences) {
    const QString text = editor.editorText();
    const int selectionStart = editor.selectionStart();
    const int selectionLength = editor.selectionLength();
    // An empty selection means the whole text; its start is then ignored and the range runs from 0
    // to the text's size.
    const bool whole = selectionLength == 0;
    const qsizetype from = whole ? 0 : selectionStart;
    const qsizetype to = whole ? text.size() : selectionStart + selectionLength;
    typograph::Options options;
    options.namedReferences = namedReferences;
    options.windows1251 = editor.characters() == editor_text::Characters::Windows1251;
    // The full text is passed with the range, while the result stands for the range alone, which
    // is why it is compared with that part of the text below.
    const QString replaced = typograph::apply(text, from, to, options);
    const QStringView before = QStringView(text).mid(from, to - from);
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < replaced.size() &&
           before.at(prefix) == replaced.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The common end may not reach into the common start, or the length to replace would turn
    // negative. With "aa" becoming "aaa" the prefix is 2, the suffix stays 0, and one "a" is
    // inserted.
    while (suffix < before.size() - prefix && suffix < replaced.size() - prefix &&
           before.at(before.size() - 1 - suffix) == replaced.at(replaced.size() - 1 - suffix))
        ++suffix;
    if (prefix == before.size() && prefix == replaced.size())
        return; // nothing to change
    // Read before the edit, because the selection calls below move the caret.
    const int line = editor.caretLine();
    const int column = editor.caretColumn();
    editor.setSelectionStart(static_cast<int>(from + prefix));
    // Only the differing middle is selected and replaced: for "a - b" turned into "a — b" the
    // prefix and suffix are both 2, so one character changes.
    editor.setSelectionLength(static_cast<int>(before.size() - prefix - suffix));
    editor.setSelectedText(replaced.mid(prefix, replaced.size() - prefix - suffix));
    if (whole) {
        editor.setCaretLine(line);
        // The edit may have shortened the caret's line, so the column is limited to the line's
        // present length.
        editor.setCaretColumn(std::min<int>(column, static_cast<int>(editor.line(line).size())));
    } else {
        editor.setSelectionStart(selectionStart);
        // The old selection start still holds, but the length is the result's, so the same passage
        // stays selected and the command can be run on it again.
        editor.setSelectionLength(static_cast<int>(replaced.size()));
    }
}

} // namespace

void wireChecks(TMAIN& main) {
    CodeEditor& editor = *main.editor();
    CommandRegistry& commands = main.commands();
    CheckResultsPane* pane = addResultPane(editor);

    auto* html = new HtmlCheckController(editor, *pane, &main);
    commands.setHandler(CommandId::CheckHtml, [html] { html->run(); });

    auto* spelling =
        new SpellController(editor, main.prompter(), kDictionaries,
                            main.folder().file(QStringLiteral("Setting/UserDict.dic")), &main);
    QAction* spellingAction = commands.action(CommandId::Spelling);
    // Spelling is on when the key is absent. The controller is set directly here, as the command's
    // handler is not in place yet.
    const bool spellingOn = main.ini().readInteger(kSection, kSpellingKey, 1) != 0;
    spellingAction->setChecked(spellingOn);
    spelling->setEnabled(spellingOn);
    TMAIN* self = &main;
    // The action's check mark is the one source of the state: the controller and the ini value
    // both follow it.
    commands.setHandler(CommandId::Spelling, [self, spelling, spellingAction] {
        spelling->setEnabled(spellingAction->isChecked());
        self->ini().writeInteger(kSection, kSpellingKey, spellingAction->isChecked() ? 1 : 0);
    });
    if (auto* menu = main.findChild<QMenu*>(QStringLiteral("PopupMenu1")))
        spelling->attachContextMenu(menu);

    QAction* references = commands.action(CommandId::TypographReferences);
    // Unlike spelling, named references are off when the key is absent.
    references->setChecked(main.ini().readInteger(kSection, kReferencesKey, 0) != 0);
    commands.setHandler(CommandId::TypographReferences, [self, references] {
        self->ini().writeInteger(kSection, kReferencesKey, references->isChecked() ? 1 : 0);
    });
    commands.setHandler(CommandId::Typograph, [self, references] {
        runTypograph(*self->editor(), references->isChecked());
    });
}
