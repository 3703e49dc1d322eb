#include "editor/editor_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace editor_font {

bool isFixedPitch(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('M'));
    if (width <= 0)
        return false;
    for (QChar c : QStringLiteral("il.W0 _<"))
        if (std::abs(metrics.horizontalAdvance(c) - width) > 0.01)
            return false;
    return true;
}

namespace {

// The family that a font asked for by this name alone resolves to, as the editor asks for it
// (Scintilla passes the name without a style hint), when that face is fixed-pitch.
QString fixedResolution(const QFont& probe) {
    const QString family = QFontInfo(probe).family();
    if (family.isEmpty())
        return {};
    return isFixedPitch(QFont(family)) ? family : QString();
}

QString findFixedPitchFamily(const QString& wanted) {
    if (QFontDatabase::hasFamily(wanted) && isFixedPitch(QFont(wanted)))
        return wanted;
    QFont hinted(wanted);
    hinted.setStyleHint(QFont::TypeWriter);
    hinted.setFixedPitch(true);
    for (const QFont& probe : {hinted, QFontDatabase::systemFont(QFontDatabase::FixedFont),
                               QFont(QStringLiteral("monospace"))})
        if (const QString family = fixedResolution(probe); !family.isEmpty())
            return family;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && isFixedPitch(QFont(family)))
            return family;
    return wanted;
}

} // namespace

QString fixedPitchFamily(const QString& wanted) {
    // Fonts do not change during a run; every code editor asks.
    static QHash<QString, QString> found;
    auto it = found.constFind(wanted);
    if (it == found.constEnd())
        it = found.insert(wanted, findFixedPitchFamily(wanted));
    return *it;
}

} // namespace editor_font
