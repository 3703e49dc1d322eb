#include "wizards/colour_list_box.h"

#include "editor/options/named_colours.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

QIcon swatch(const QColor& colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

} // namespace

ColourListBox::ColourListBox(QWidget* parent) : QComboBox(parent) {
    for (const NamedColour& entry : namedColours(QGuiApplication::palette()))
        addItem(swatch(entry.colour), entry.name);
    setMaxVisibleItems(kMostRows);
    // The box is as wide as a usual name; the open list shows every name whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

int ColourListBox::wholeNamesWidth() const {
    // What a list row needs besides its text: the swatch, and the styles' room around both
    // (a menu-like list keeps a check column and a right margin).
    const QFontMetrics metrics(view()->font());
    const int room = iconSize().width() + 48;
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
    return widest + room;
}

void ColourListBox::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    QWidget* popup = list->window();
    if (popup == window())
        return;
    // Styles that open the list as a menu over the box ignore maxVisibleItems and may make it
    // as tall as the screen: it is cut to kMostRows and put under the box (above it when the
    // screen has no room below). And it is made as wide as its longest name.
    const int chromeWidth = popup->width() - list->viewport()->width();
    const int chromeHeight = popup->height() - list->viewport()->height();
    const int widest = wholeNamesWidth();
    const int scrollBar =
        count() > kMostRows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    const int width = std::max(popup->width(), widest + chromeWidth + scrollBar);
    const int height =
        count() > kMostRows
            ? std::min(popup->height(), kMostRows * list->sizeHintForRow(0) + chromeHeight)
            : popup->height();
    if (width == popup->width() && height == popup->height())
        return;
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(box.topLeft(), popup->size());
    QRect placed(popup->pos(), QSize(width, height));
    if (height != popup->height()) {
        placed.moveTop(box.bottom() + 1);
        if (placed.bottom() > area.bottom() && box.top() - height >= area.top())
            placed.moveBottom(box.top() - 1);
    }
    placed.moveTop(
        std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height)));
    placed.moveLeft(
        std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - width)));
    popup->setGeometry(placed);
    list->scrollTo(list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QColor ColourListBox::colour() const {
    const int index = currentIndex();
    const QList<NamedColour> colours = namedColours(QGuiApplication::palette());
    return index >= 0 && index < int(colours.size()) ? colours[index].colour : QColor();
}

bool ColourListBox::setColour(const QColor& colour) {
    const int index = namedColourIndex(namedColours(QGuiApplication::palette()), colour);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}
