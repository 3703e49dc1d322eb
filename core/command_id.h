/*
 * Keeps one list of command names and numbers and expands it twice, so the scoped enum CommandId
 * and the array kAllCommandIds cannot disagree about which commands exist. The list is a macro
 * that takes another macro, X, and calls it once per command; each expansion defines the shape it
 * wants, passes it in and undefines it afterwards. Two constexpr helpers go between a command and
 * its plain number, one reading the number out, the other adding an offset to reach a neighbour in
 * a run. The numbers have gaps, such as 3, 14 and 120 to 200, so a command's index in the array is
 * not its number: Open is 4 but sits at index 2.
 */
#pragma once

// The program's commands by what they do. The number is N of the command's objectName "ActionN"
// and its row in app/command_table.cpp; the table is checked against this list when it compiles.
// A new command is one line here and one row there, both in ascending number order.
#define TW_COMMAND_IDS(X)                                                                          \
    X(NewHtmlTemplate, 1)                                                                          \
    X(NewCssTemplate, 2)                                                                           \
    X(Open, 4)                                                                                     \
    X(Save, 5)                                                                                     \
    X(SaveAs, 6)                                                                                   \
    X(Print, 7)                                                                                    \
    X(Exit, 8)                                                                                     \
    X(NewDocument, 9)                                                                              \
    X(Undo, 10)                                                                                    \
    X(Redo, 11)                                                                                    \
    X(BrowserPreview, 12)                                                                          \
    X(Find, 13)                                                                                    \
    X(Replace, 15)                                                                                 \
    X(InsertPicture, 16)                                                                           \
    X(InsertLink, 17)                                                                              \
    X(InsertLineBreak, 18)                                                                         \
    X(InsertHtmlSpace, 19)                                                                         \
    X(InsertMailLink, 20)                                                                          \
    X(AlignLeft, 21)                                                                               \
    X(AlignCentre, 22)                                                                             \
    X(AlignRight, 23)                                                                              \
    X(AlignJustify, 24)                                                                            \
    X(Bold, 25)                                                                                    \
    X(Italic, 26)                                                                                  \
    X(Underline, 27)                                                                               \
    X(FontLarger, 28)                                                                              \
    X(FontSmaller, 29)                                                                             \
    X(Subscript, 30)                                                                               \
    X(Superscript, 31)                                                                             \
    X(ChooseColour, 32)                                                                            \
    X(InsertListItem, 33)                                                                          \
    X(InsertHorizontalLine, 34)                                                                    \
    X(InsertTable, 35)                                                                             \
    X(AddScript, 36)                                                                               \
    X(DeleteScript, 37)                                                                            \
    X(ScriptUp, 38)                                                                                \
    X(ScriptDown, 39)                                                                              \
    X(Cut, 40)                                                                                     \
    X(Copy, 41)                                                                                    \
    X(Paste, 42)                                                                                   \
    X(SelectAll, 43)                                                                               \
    X(RussianLayout, 45)                                                                           \
    X(EnglishLayout, 46)                                                                           \
    X(UpperCase, 48)                                                                               \
    X(LowerCase, 49)                                                                               \
    X(SchemePlainText, 50)                                                                         \
    X(SchemeHtml, 51)                                                                              \
    X(SchemeJavaScript, 52)                                                                        \
    X(SchemeBasic, 53)                                                                             \
    X(SchemeCss, 54)                                                                               \
    X(SchemeSql, 55)                                                                               \
    X(ShowToolBar, 56)                                                                             \
    X(ShowFormatBar, 57)                                                                           \
    X(ShowSideWindow, 58)                                                                          \
    X(ShowStatusBar, 59)                                                                           \
    X(Options, 60)                                                                                 \
    X(PopupWindowWizard, 61)                                                                       \
    X(MetaTagWizard, 62)                                                                           \
    X(Help, 63)                                                                                    \
    X(ProgramPage, 64)                                                                             \
    X(MakerSite, 65)                                                                               \
    X(About, 66)                                                                                   \
    X(ReportError, 67)                                                                             \
    X(WriteToAuthor, 68)                                                                           \
    X(InsertDateTime, 69)                                                                          \
    X(InsertSpecialCharacter, 70)                                                                  \
    X(InsertFont, 71)                                                                              \
    X(InsertComment, 72)                                                                           \
    X(InsertScript, 73)                                                                            \
    X(OpenInNewWindow, 74)                                                                         \
    X(NotebookCut, 75)                                                                             \
    X(FormElement, 76)                                                                             \
    X(FormTextField, 77)                                                                           \
    X(FormPasswordField, 78)                                                                       \
    X(FormTextArea, 79)                                                                            \
    X(FormCheckBox, 80)                                                                            \
    X(FormRadioButton, 81)                                                                         \
    X(FormHiddenField, 82)                                                                         \
    X(FormSubmitButton, 83)                                                                        \
    X(FormResetButton, 84)                                                                         \
    X(FormDropDownList, 85)                                                                        \
    X(FormList, 86)                                                                                \
    X(FormListItem, 87)                                                                            \
    X(FormFileField, 88)                                                                           \
    X(FormImage, 89)                                                                               \
    X(Tips, 90)                                                                                    \
    X(RemoveDoubleSpaces, 91)                                                                      \
    X(TrimLines, 92)                                                                               \
    X(GoToLine, 93)                                                                                \
    X(Statistics, 94)                                                                              \
    X(NotebookCopy, 95)                                                                            \
    X(NotebookPaste, 96)                                                                           \
    X(NotebookUndo, 97)                                                                            \
    X(NotebookSelectAll, 98)                                                                       \
    X(SortScripts, 99)                                                                             \
    X(JournalEntry1, 100)                                                                          \
    X(JournalEntry2, 101)                                                                          \
    X(JournalEntry3, 102)                                                                          \
    X(JournalEntry4, 103)                                                                          \
    X(JournalEntry5, 104)                                                                          \
    X(JournalEntry6, 105)                                                                          \
    X(JournalEntry7, 106)                                                                          \
    X(JournalEntry8, 107)                                                                          \
    X(JournalEntry9, 108)                                                                          \
    X(JournalEntry10, 109)                                                                         \
    X(ClearJournal, 110)                                                                           \
    X(JournalRebuild, 111)                                                                         \
    X(InsertImageFromFile, 112)                                                                    \
    X(InsertTextFromFile, 113)                                                                     \
    X(InsertFileName, 114)                                                                         \
    X(RefreshHighlighting, 115)                                                                    \
    X(NewPhpTemplate, 116)                                                                         \
    X(CssStyleWizard, 119)                                                                         \
    X(TypingLists, 201)                                                                            \
    X(TypingCloseTags, 202)                                                                        \
    X(TypingFolding, 203)                                                                          \
    X(TypingMatching, 204)                                                                         \
    X(FoldAll, 205)                                                                                \
    X(UnfoldAll, 206)                                                                              \
    X(FindNextAgain, 207)                                                                          \
    X(FindPreviousAgain, 208)                                                                      \
    X(JumpToPartner, 209)                                                                          \
    X(ShowCompletionList, 210)                                                                     \
    X(LivePreview, 221)                                                                            \
    X(CheckHtml, 231)                                                                              \
    X(Spelling, 232)                                                                               \
    X(Typograph, 233)                                                                              \
    X(TypographReferences, 234)                                                                    \
    X(LineEndsLf, 251)                                                                             \
    X(LineEndsCrLf, 252)

// The enum is scoped, so short names such as Open, Find, Help and Options stay inside CommandId,
// and a command becomes a number only through an explicit cast. The fixed underlying type makes
// every int a valid value of the type, which commandAfter relies on: a number with no entry in the
// list, such as 14, can be cast and held, but equals no enumerator. Code that switches on a
// computed CommandId must be ready for such a value. A repeated name stops the compilation here,
// while the enum itself accepts a repeated number as two names for one value.
enum class CommandId : int {
// Turns one entry into one enumerator: X(Open, 4) becomes "Open = 4," with its comma, and the
// comma left after the last one, LineEndsCrLf = 252, is allowed in an enum. The numbers are
// written out because they are not consecutive, and so Save stays 5 when an entry is added or
// removed above it. This macro serves the next line alone and is undefined right after, so its
// name does not reach the files that include this header. TW_COMMAND_IDS stays defined, so they
// can expand the list with an X of their own.
#define TW_COMMAND_ENUM(name, number) name = number,
    // Passes the macro's name, not a call, so the list applies it to each entry in turn. The whole
    // list is one logical line joined by trailing backslashes: an entry added at the end needs a
    // backslash on the line before it, and a missing one in the middle cuts the list short. A line
    // comment between the entries would swallow all those after it, because lines are joined
    // before comments are removed; a block comment ahead of the backslash is fine. The array below
    // expands the same list, so one edit changes both, and its order is simply the order of the
    // entries.
    TW_COMMAND_IDS(TW_COMMAND_ENUM)
#undef TW_COMMAND_ENUM
};

// Every command, in ascending number order.
inline constexpr CommandId kAllCommandIds[] = {
#define TW_COMMAND_ENTRY(name, number) CommandId::name,
    TW_COMMAND_IDS(TW_COMMAND_ENTRY)
#undef TW_COMMAND_ENTRY
};

// N of "ActionN".
constexpr int commandNumber(CommandId id) {
    // The cast is needed because a scoped enum does not convert to int by itself; the value stays
    // the same, so JournalEntry1 gives 100 and belongs to "Action100". The result must not be used
    // as an index into kAllCommandIds: four numbers below 100 are not in use (3, 14, 44 and 47),
    // so JournalEntry1 stands at index 95 there. As a constexpr function it also works in case
    // labels, array sizes and static_assert. Going the other way, from a number to a command,
    // takes a static_cast that does not check whether the number is in the list.
    return static_cast<int>(id);
}

// The command `offset` places after `first` in number order, for runs of numbered commands
// (the journal's entries, the scheme menu's items).
constexpr CommandId commandAfter(CommandId first, int offset) {
    // Adds to the number, not to the place in the list, so it fits only runs without a gap:
    // JournalEntry1 with offset 9 is 100 + 9 = 109, JournalEntry10, and SchemePlainText with
    // offset 5 is 55, SchemeSql. Across a gap it misses: Find with offset 1 gives 14, which no
    // command has, as Replace is 15. The offset is not checked, so the caller keeps it inside the
    // run; offset 10 from JournalEntry1 is already ClearJournal, 110. Zero returns first itself
    // and a negative offset goes backwards. Commands reached this way must keep consecutive
    // numbers when the list is edited.
    return static_cast<CommandId>(commandNumber(first) + offset);
}
