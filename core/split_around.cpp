#include "core/split_around.h"

#include <QLayout>
#include <QSplitter>

QSplitter* splitAround(QWidget& widget, Qt::Orientation orientation) {
    QWidget* host = widget.parentWidget();
    // Unparented at first: a splitter would take a new child as a pane of its own at its end.
    auto* splitter = new QSplitter(orientation);
    if (auto* outer = qobject_cast<QSplitter*>(host))
        outer->replaceWidget(outer->indexOf(&widget), splitter);
    else if (host && host->layout())
        delete host->layout()->replaceWidget(&widget, splitter);
    else
        splitter->setParent(host);
    splitter->addWidget(&widget);
    return splitter;
}
