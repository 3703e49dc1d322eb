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

void ColourListBox::showPopup() {
    QAbstractItemView* list = view();
    // Whole names: the open list is as wide as its longest entry, scroll bar included.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    QComboBox::showPopup();
    // Styles that open the list as a menu over the box ignore maxVisibleItems and may make it
    // as tall as the screen: it is cut to kMostRows and put under the box (above it when the
    // screen has no room below).
    QWidget* popup = list->window();
    if (popup == window() || count() <= kMostRows)
        return;
    const int chrome = popup->height() - list->viewport()->height();
    const int most = kMostRows * list->sizeHintForRow(0) + chrome;
    if (popup->height() <= most)
        return;
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(box.topLeft(), popup->size());
    QRect placed(QPoint(popup->x(), box.bottom() + 1), QSize(popup->width(), most));
    if (placed.bottom() > area.bottom() && box.top() - most >= area.top())
        placed.moveBottom(box.top() - 1);
    placed.moveTop(
        std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - most)));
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
