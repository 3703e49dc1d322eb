/*
 * Holds the constant texts of the markup commands and hands a chosen row to MarkupInserter.
 * Callers get the rows through the two spans, can match them by id, and pass one to the run
 * overload for its type. Wrap rows surround the selection, while Fragment rows replace it. The
 * tables are never modified, so the spans and the pointers in them stay valid for the whole run.
 */
#include "markup/tag_commands.h"

#include "markup/markup_inserter.h"

#include <QString>

namespace tag_commands {

namespace {

using enum CommandId;

// The table skeleton's line breaks are single LFs; the caret rule counts its opening as 73.
constexpr Wrap kWrap[] = {
    {InsertLink, R"(<A Href="">)", "</A>", -2, 11},
    {InsertMailLink, R"(<a href="mailto:">)", "</A>", -2, 18},
    {AlignLeft, R"(<Div Align="Left">)", "</Div>", +2, 18},
    {AlignCentre, R"(<Div Align="Center">)", "</Div>", +2, 20},
    {AlignRight, R"(<Div Align="Right">)", "</Div>", +2, 19},
    {AlignJustify, R"(<Div Align="Justify">)", "</Div>", +2, 21},
    {Bold, "<b>", "</b>", +2, 3},
    {Italic, "<i>", "</i>", +2, 3},
    {Underline, "<u>", "</u>", -2, 3},
    {FontLarger, R"(<Font Size="+1">)", "</Font>", +2, 16},
    {FontSmaller, R"(<Font Size="-1">)", "</Font>", -2, 16},
    {Subscript, "<sub>", "</sub>", -2, 5},
    {Superscript, "<sup>", "</sup>", -2, 5},
    {InsertListItem, "<li>", "</li>", -2, 4},
    {InsertTable,
     "<Table Width=\"100%\" Border=\"0\" CellSpacing=\"0\" CellPadding=\"2\">\n<Tr>\n<Td>",
     "</Td>\n</Tr>\n</Table>", -2, 74},
    {InsertFont, R"(<font color="" size="">)", "</font>", -2, 23},
    {InsertComment, "<!--", "-->", -2, 4},
    {InsertScript, R"(<script language="javascript">)", "</script>", -2, 30},
    {FormElement, R"(<Form Action="" Method="Post">)", "</Form>", -2, 30},
    {FormTextArea, R"(<TextArea Name="" Cols="30" Rows="7">)", "</TextArea>", -2, 37},
    {FormDropDownList, R"(<Select Size="1" Name="">)", "</Select>", -2, 25},
    {FormList, R"(<Select Name="">)", "</Select>", -2, 16},
    {FormListItem, R"(<Option Value="">)", "</Option>", -2, 17},
};

// Each text is a single line, which the caret rule relies on: the column grows by the fragment's
// length, so "<BR>" at column 10 leaves the caret at 14.
constexpr Fragment kFragment[] = {
    {InsertLineBreak, "<BR>"},
    {InsertHtmlSpace, "&nbsp;"},
    {InsertHorizontalLine, R"(<Hr Width="100%">)"},
    {FormTextField, R"(<Input Type="text" Name="" Value="">)"},
    {FormPasswordField, R"(<Input Type="password" Name="" Value="">)"},
    {FormCheckBox, R"(<Input Type="checkbox" Name="" Value="">)"},
    {FormRadioButton, R"(<Input Type="radio" Name="" Value="">)"},
    {FormHiddenField, R"(<Input Type="hidden" Name="" Value="">)"},
    {FormSubmitButton, R"(<Input Type="submit" Value="Добавить">)"},
    {FormResetButton, R"(<Input Type="reset" Value="Очистить">)"},
    {FormFileField, R"(<Input Type="file" Name="" Accept="">)"},
    {FormImage, R"(<Input Type="image" Src="">)"},
};

} // namespace

std::span<const Wrap> wrapCommands() {
    return kWrap;
}

std::span<const Fragment> fragmentCommands() {
    return kFragment;
}

// With a selection the step is added to the measured opening: the link's 11 characters and -2 move
// column 10 to 19, between the quotes of Href. Without one the step is the whole move, so editing
// an opening means updating that number by hand.
void run(const Wrap& row, const MarkupInserter& inserter) {
    inserter.WrapSelection(QString::fromUtf8(row.opening), QString::fromUtf8(row.closing),
                           row.stepWithSelection, row.stepWithoutSelection);
}

void run(const Fragment& row, const MarkupInserter& inserter) {
    // Decoding as UTF-8 matters for the Cyrillic button labels: read as Latin-1, the eight letters
    // of "Добавить" would become sixteen characters.
    inserter.InsertFragment(QString::fromUtf8(row.fragment));
}

} // namespace tag_commands
