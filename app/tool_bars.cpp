// The main tool bar and the two-row formatting tool bar, built from the commands' QActions.

#include "app/commands.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

constexpr int kSeparator = 0;
constexpr QSize kButtonSize(25, 24);
constexpr QSize kIconSize(18, 18);

void setUpBar(QToolBar* bar, const char* objectName) {
    if (bar->objectName().isEmpty())
        bar->setObjectName(QLatin1String(objectName));
    bar->setIconSize(kIconSize);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QToolButton* addButton(QToolBar* bar, QAction* action) {
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setFixedSize(kButtonSize);
    return button;
}

void addButtons(QToolBar* bar, const CommandRegistry& commands, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (id == kSeparator) {
            bar->addSeparator();
        } else {
            QAction* action = commands.action(id);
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
    const int S = kSeparator;
    setUpBar(bar, "ToolBar1");
    if (bar->windowTitle().isEmpty())
        bar->setWindowTitle(c.action(56)->property("caption").toString());
    addButtons(bar, c, {9, 4, 5, S, 10, 11, S, 13, 15, S, 12, 221});
}

void fillFormatToolBar(QToolBar* bar, const CommandRegistry& c) {
    const int S = kSeparator;
    setUpBar(bar, "ToolBar2");
    if (bar->windowTitle().isEmpty())
        bar->setWindowTitle(c.action(57)->property("caption").toString());
    // Its two horizontal rows do not fit a vertical bar.
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);

    auto* rows = new QWidget(bar);
    rows->setObjectName(QStringLiteral("ToolBar2Rows"));
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QToolBar* row1 = newRow(rows, "ToolBar2Row1");
    addButtons(row1, c, {16, 17, 32, 20, S, 18, 19, 72, S});
    // The form button runs the form command; its arrow drops down every form element.
    QToolButton* form = addButton(row1, c.action(76));
    form->setPopupMode(QToolButton::MenuButtonPopup);
    form->setMenu(buildFormElementMenu(form, c));
    form->setFixedSize(kButtonSize.width() + form->style()->pixelMetric(
                                                 QStyle::PM_MenuButtonIndicator, nullptr, form),
                       kButtonSize.height());
    addButtons(row1, c, {S, 71, 25, 26, 27});

    QToolBar* row2 = newRow(rows, "ToolBar2Row2");
    addButtons(row2, c, {21, 22, 23, 24, S, 28, 29, S, 30, 31, S, 33, 34, 35});

    layout->addWidget(row1);
    layout->addWidget(row2);
    bar->addWidget(rows);
}
