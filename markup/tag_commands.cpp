#include "markup/tag_commands.h"

#include "markup/markup_inserter.h"

#include <QString>

namespace tag_commands {

namespace {

// The table skeleton's line breaks are single LFs; the caret rule counts its opening as 73.
constexpr Wrap kWrap[] = {
    {17, R"(<A Href="">)", "</A>", -2, 11},
    {20, R"(<a href="mailto:">)", "</A>", -2, 18},
    {21, R"(<Div Align="Left">)", "</Div>", +2, 18},
    {22, R"(<Div Align="Center">)", "</Div>", +2, 20},
    {23, R"(<Div Align="Right">)", "</Div>", +2, 19},
    {24, R"(<Div Align="Justify">)", "</Div>", +2, 21},
    {25, "<b>", "</b>", +2, 3},
    {26, "<i>", "</i>", +2, 3},
    {27, "<u>", "</u>", -2, 3},
    {28, R"(<Font Size="+1">)", "</Font>", +2, 16},
    {29, R"(<Font Size="-1">)", "</Font>", -2, 16},
    {30, "<sub>", "</sub>", -2, 5},
    {31, "<sup>", "</sup>", -2, 5},
    {33, "<li>", "</li>", -2, 4},
    {35, "<Table Width=\"100%\" Border=\"0\" CellSpacing=\"0\" CellPadding=\"2\">\n<Tr>\n<Td>",
     "</Td>\n</Tr>\n</Table>", -2, 74},
    {71, R"(<font color="" size="">)", "</font>", -2, 23},
    {72, "<!--", "-->", -2, 4},
    {73, R"(<script language="javascript">)", "</script>", -2, 30},
    {76, R"(<Form Action="" Method="Post">)", "</Form>", -2, 30},
    {79, R"(<TextArea Name="" Cols="30" Rows="7">)", "</TextArea>", -2, 37},
    {85, R"(<Select Size="1" Name="">)", "</Select>", -2, 25},
    {86, R"(<Select Name="">)", "</Select>", -2, 16},
    {87, R"(<Option Value="">)", "</Option>", -2, 17},
};

constexpr Fragment kFragment[] = {
    {18, "<BR>"},
    {19, "&nbsp;"},
    {34, R"(<Hr Width="100%">)"},
    {77, R"(<Input Type="text" Name="" Value="">)"},
    {78, R"(<Input Type="password" Name="" Value="">)"},
    {80, R"(<Input Type="checkbox" Name="" Value="">)"},
    {81, R"(<Input Type="radio" Name="" Value="">)"},
    {82, R"(<Input Type="hidden" Name="" Value="">)"},
    {83, R"(<Input Type="submit" Value="Добавить">)"},
    {84, R"(<Input Type="reset" Value="Очистить">)"},
    {88, R"(<Input Type="file" Name="" Accept="">)"},
    {89, R"(<Input Type="image" Src="">)"},
};

} // namespace

std::span<const Wrap> wrapCommands() {
    return kWrap;
}

std::span<const Fragment> fragmentCommands() {
    return kFragment;
}

void run(const Wrap& row, const MarkupInserter& inserter) {
    inserter.WrapSelection(QString::fromUtf8(row.opening), QString::fromUtf8(row.closing),
                           row.stepWithSelection, row.stepWithoutSelection);
}

void run(const Fragment& row, const MarkupInserter& inserter) {
    inserter.InsertFragment(QString::fromUtf8(row.fragment));
}

} // namespace tag_commands
