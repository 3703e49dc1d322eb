#include "wizards/colour_list_box.h"

#include "editor/options/named_colours.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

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
    setMaxVisibleItems(12);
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
