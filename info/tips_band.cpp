#include "info/tips_band.h"

#include <QPainter>

TipsBand::TipsBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedWidth(86);
}

void TipsBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), kColour);
    // A lighter stripe down the right edge sets the band off from the tip text.
    p.fillRect(QRect(width() - 4, 0, 4, height()), kColour.lighter(125));

    // The name runs bottom to top, filling the band's height.
    QFont name(QStringLiteral("Georgia"));
    name.setStyleHint(QFont::Decorative);
    name.setItalic(true);
    name.setBold(true);
    name.setPixelSize(40);
    const QString product = QStringLiteral("Tagwrighter");
    // As large as the band's height allows with whatever family the desktop gives.
    while (name.pixelSize() > 12 && QFontMetrics(name).horizontalAdvance(product) > height() - 24)
        name.setPixelSize(name.pixelSize() - 1);
    p.save();
    p.translate(18, height() - 10);
    p.rotate(-90);
    const QRect along(0, 0, height() - 20, 56);
    p.setFont(name);
    p.setPen(kColour.darker(160));
    p.drawText(along.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, product);
    p.setPen(QColor(255, 255, 255));
    p.drawText(along, Qt::AlignLeft | Qt::AlignVCenter, product);
    p.restore();

    QFont maker(QStringLiteral("Arial"));
    maker.setPixelSize(10);
    maker.setBold(true);
    maker.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(maker);
    p.setPen(QColor(220, 224, 236));
    p.save();
    p.translate(width() - 14, height() - 10);
    p.rotate(-90);
    p.drawText(QRect(0, -10, height() - 20, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("MIRDAX"));
    p.restore();
}
