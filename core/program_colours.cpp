#include "core/program_colours.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

namespace twcolors {

namespace {

const char* const kFixedColours = "twFixedColours";

// Whether the application's style draws a control with the colours of the palette it is given.
// Most do; some desktop styles (Adwaita-Dark) paint their own dark bevels whatever the palette
// says, and the light palette's dark captions would then sit on dark buttons. Asked once per
// style, by drawing one button.
bool styleDrawsThePalette() {
    static QPointer<QStyle> asked;
    static bool draws = true;
    if (asked == QApplication::style())
        return draws;
    asked = QApplication::style();
    QPushButton probe;
    probe.setPalette(lightPalette(kDialogBackground));
    probe.resize(48, 28);
    QImage picture(probe.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(kDialogBackground);
    probe.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    draws = contrastRatio(picture.pixelColor(24, 14), kText) >= 4.5;
    return draws;
}

// Where the desktop's style would not draw the fixed colours, the windows that have them, and
// every control in them (also those added later), draw with Qt's own Fusion style, which does.
QStyle* paletteStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style)
            style->setParent(qApp);
    }
    return style;
}

bool inFixedColourWindow(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kFixedColours).toBool())
            return true;
    return false;
}

void usePaletteStyle(QWidget& w) {
    QStyle* style = paletteStyle();
    if (style && w.style() != style)
        w.setStyle(style);
}

class PaletteStyleKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::ParentChange) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (inFixedColourWindow(w))
                usePaletteStyle(*w);
        }
        return false;
    }
};

void keepPaletteStyle(QWidget& window) {
    static QPointer<PaletteStyleKeeper> keeper;
    if (!keeper) {
        keeper = new PaletteStyleKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    window.setProperty(kFixedColours, true);
    usePaletteStyle(window);
    for (QWidget* child : window.findChildren<QWidget*>())
        usePaletteStyle(*child);
}

} // namespace

QPalette lightPalette(const QColor& window) {
    const QColor button(0xEF, 0xEF, 0xEF);
    const QColor disabledText(0x8C, 0x8C, 0x8C);
    QPalette p(kText, button, Qt::white, QColor(0x9F, 0x9F, 0x9F), QColor(0xB8, 0xB8, 0xB8), kText,
               Qt::white, Qt::white, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, kText);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, kText);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    p.setColor(QPalette::Text, kText);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    p.setColor(QPalette::ToolTipText, kText);
    p.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xC0));
    p.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return p;
}

void setFixedBackground(QWidget& w, const QColor& background) {
    w.setAutoFillBackground(true);
    w.setPalette(lightPalette(background));
    if (qApp && !styleDrawsThePalette())
        keepPaletteStyle(w);
}

void setTextColour(QWidget& w, const QColor& text) {
    // Without a palette of its own the control sets only its text roles and keeps inheriting
    // the rest from its window, even when the window's palette is set later.
    QPalette p = w.testAttribute(Qt::WA_SetPalette) ? w.palette() : QPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, text);
    w.setPalette(p);
}

namespace {

double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace twcolors
