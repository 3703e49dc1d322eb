// The main tool bar and the two-row formatting tool bar, built from the commands' QActions.

#include "app/commands.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

namespace {

using enum CommandId;
// An item list's separator.
constexpr std::nullopt_t S = std::nullopt;
// Larger than the 18 by 18 icon, which leaves 7 pixels across and 6 down for the button's frame.
constexpr QSize kButtonSize(25, 24);
constexpr QSize kIconSize(18, 18);

void setUpBar(QToolBar* bar, const char* objectName) {
    // A name set before the call is kept. QMainWindow tells tool bars apart by object name when it
    // saves and restores their layout.
    if (bar->objectName().isEmpty())
        bar->setObjectName(QLatin1String(objectName));
    bar->setIconSize(kIconSize);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QToolButton* addButton(QToolBar* bar, QAction* action) {
    bar->addAction(action);
    // The bar creates the button itself while adding the action, so it can be looked up only
    // afterwards. The action must be a plain one: a QWidgetAction would bring its own widget, and
    // the cast could then give null.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setFixedSize(kButtonSize);
    return button;
}

void addButtons(QToolBar* bar, const CommandRegistry& commands,
                std::initializer_list<std::optional<CommandId>> ids) {
    // An empty entry becomes a separator and any other entry a button, in list order.
    for (const std::optional<CommandId>& id : ids) {
        if (!id) {
            bar->addSeparator();
        } else {
            QAction* action = commands.action(*id);
            // Checked in debug builds only, so the listed commands must have their actions before
            // a bar is filled.
            Q_ASSERT_X(action, "addButtons", "unused command number");
            addButton(bar, action);
        }
    }
}

// A row of the formatting bar: a plain, fixed bar inside the outer one.
QToolBar* newRow(QWidget* parent, const char* objectName) {
    auto* row = new QToolBar(parent);
    setUpBar(row, objectName);
    row->setMovable(false);
    row->setFloatable(false);
    return row;
}

} // namespace

void fillMainToolBar(QToolBar* bar, const CommandRegistry& c) {
    setUpBar(bar, "ToolBar1");
    if (bar->windowTitle().isEmpty())
        bar->setWindowTitle(c.action(ShowToolBar)->property("caption").toString());
    addButtons(
        bar, c,
        {NewDocument, Open, Save, S, Undo, Redo, S, Find, Replace, S, BrowserPreview, LivePreview});
}

void fillFormatToolBar(QToolBar* bar, const CommandRegistry& c) {
    setUpBar(bar, "ToolBar2");
    if (bar->windowTitle().isEmpty())
        bar->setWindowTitle(c.action(ShowFormatBar)->property("caption").toString());
    // Its two horizontal rows do not fit a vertical bar.
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);

    // A QToolBar lays its items out in a single line, so two inner bars are stacked in a plain
    // widget that the outer bar holds as one item.
    auto* rows = new QWidget(bar);
    rows->setObjectName(QStringLiteral("ToolBar2Rows"));
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QToolBar* row1 = newRow(rows, "ToolBar2Row1");
    addButtons(row1, c,
               {InsertPicture, InsertLink, ChooseColour, InsertMailLink, S, InsertLineBreak,
                InsertHtmlSpace, InsertComment, S});
    // The form button runs the form command; its arrow drops down every form element.
    QToolButton* form = addButton(row1, c.action(FormElement));
    form->setPopupMode(QToolButton::MenuButtonPopup);
    form->setMenu(buildFormElementMenu(form, c));
    // Replaces the size set by addButton, adding room for the arrow beside the icon: with a
    // 12-pixel indicator, the button is 25 + 12 = 37 wide and still 24 high.
    form->setFixedSize(kButtonSize.width() + form->style()->pixelMetric(
                                                 QStyle::PM_MenuButtonIndicator, nullptr, form),
                       kButtonSize.height());
    addButtons(row1, c, {S, InsertFont, Bold, Italic, Underline});

    QToolBar* row2 = newRow(rows, "ToolBar2Row2");
    addButtons(row2, c,
               {AlignLeft, AlignCentre, AlignRight, AlignJustify, S, FontLarger, FontSmaller, S,
                Subscript, Superscript, S, InsertListItem, InsertHorizontalLine, InsertTable});

    layout->addWidget(row1);
    layout->addWidget(row2);
    // The outer bar takes ownership of the widget, and with it both rows.
    bar->addWidget(rows);
}
