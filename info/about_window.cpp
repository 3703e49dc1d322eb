#include "info/about_window.h"

#include "info/link_label.h"
#include "info/web_links.h"
#include "info/wrapped_name_label.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QFont arial(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Fonts differ between desktops ("Arial" is often substituted by a wider family): a line that
// would not fit its place is set smaller rather than cut off.
void fitToWidth(QLabel* label, int minPixelSize = 8) {
    QFont f = label->font();
    while (f.pixelSize() > minPixelSize &&
           QFontMetrics(f).horizontalAdvance(label->text()) > label->width())
        f.setPixelSize(f.pixelSize() - 1);
    label->setFont(f);
}

void makeWhite(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
}

} // namespace

// Outside any namespace, as Q_INIT_RESOURCE requires: the picture lives in a static library, and
// referencing the resource's initialiser keeps the linker from dropping it.
static QString backgroundPicture() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(info);
        return true;
    }();
    (void)loaded;
    return QStringLiteral(":/info/about_background.svg");
}

TAbout::TAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_background(new QSvgRenderer(backgroundPicture(), this)) {
    setObjectName(QStringLiteral("TAbout"));
    setFixedSize(360, 200);
    setFont(arial(11));

    QLabel* purpose = addLine("Label1", tr("Программа предназначена для создания web-страниц."),
                              QRect(16, 58, 328, 18));
    purpose->setFont(arial(12, true));
    fitToWidth(purpose);
    fitToWidth(addLine("Label2", tr("Разработка: команда проекта Tagwrighter, 2026 год."),
                       QRect(16, 80, 328, 16)));
    QLabel* owner =
        addLine("Label3", tr("Владельцом данной копии является:"), QRect(16, 106, 200, 16));
    fitToWidth(owner);
    const int ownerRight = 16 + QFontMetrics(owner->font()).horizontalAdvance(owner->text()) + 8;
    // The name takes the rest of the line and wraps below it, down to the links' lines.
    m_userName = new WrappedNameLabel(this);
    m_userName->setObjectName(QStringLiteral("Label6"));
    m_userName->setFont(arial(WrappedNameLabel::kLargest, true));
    m_userName->setGeometry(QRect(ownerRight, 106, 344 - ownerRight, 46));
    makeWhite(m_userName);

    addLine("Label4", QStringLiteral("http:"), QRect(16, 154, 44, 16));
    addLine("Label5", QStringLiteral("e-mail:"), QRect(16, 172, 44, 16));
    QFont linkFont = arial(11);
    linkFont.setUnderline(true);
    m_site = new LinkLabel(QLatin1String(web_links::kMakerHost), web_links::makerHostPage(), this);
    m_site->setObjectName(QStringLiteral("GrLink1"));
    m_mail = new LinkLabel(QLatin1String(web_links::kMakerMail), web_links::mailToMaker(), this);
    m_mail->setObjectName(QStringLiteral("GrLink2"));
    int top = 154;
    for (LinkLabel* link : {m_site, m_mail}) {
        link->setFont(linkFont);
        makeWhite(link);
        link->move(62, top);
        link->adjustSize();
        top += 18;
    }
}

QLabel* TAbout::addLine(const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    makeWhite(label);
    return label;
}

void TAbout::prepareShowing(const QString& userName) {
    m_userName->setName(userName);
}

void TAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Stretched over the whole window, whatever the picture's own proportions.
    m_background->setAspectRatioMode(Qt::IgnoreAspectRatio);
    m_background->render(&p, QRectF(rect()));
}

void TAbout::mousePressEvent(QMouseEvent* event) {
    // The picture and every plain line pass their clicks here; the links keep theirs.
    if (event->button() == Qt::LeftButton)
        accept();
    else
        QDialog::mousePressEvent(event);
}
