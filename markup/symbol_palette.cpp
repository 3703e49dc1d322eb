/*
 * Builds a small tool window from one constant table and passes each clicked symbol's reference to
 * the inserter. The constructor makes a picture button per table row, and a click runs insert,
 * which may also close the window. The check box is loaded from the settings in showEvent and
 * written back in done, so between the two the widget itself holds the current choice.
 */
#include "markup/symbol_palette.h"

#include "core/ini_file.h"
#include "core/program_colours.h"

#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

const QString kMain = QStringLiteral("MAIN");
const QString kSymbolClose = QStringLiteral("SymbolClose");

// Button names do not follow the grid, so position comes from row and column alone. The reference
// is what gets inserted and the character is only drawn, so a changed row needs both kept in step.
// They agree numerically except for 153, which HTML parsers map to U+2122.
constexpr SymbolPalette::Symbol kSymbols[] = {
    {"SpeedButton1", 1, 1, "&#161;", u'\u00A1'},  {"SpeedButton2", 1, 2, "&#162;", u'\u00A2'},
    {"SpeedButton3", 1, 3, "&#163;", u'\u00A3'},  {"SpeedButton4", 1, 4, "&#164;", u'\u00A4'},
    {"SpeedButton5", 1, 5, "&#165;", u'\u00A5'},  {"SpeedButton6", 1, 6, "&#166;", u'\u00A6'},
    {"SpeedButton7", 1, 7, "&#167;", u'\u00A7'},  {"SpeedButton20", 1, 8, "&#181", u'\u00B5'},
    {"SpeedButton9", 1, 9, "&#169;", u'\u00A9'},  {"SpeedButton14", 1, 10, "&#174", u'\u00AE'},
    {"SpeedButton13", 2, 1, "&#153", u'\u2122'},  {"SpeedButton11", 2, 2, "&#171;", u'\u00AB'},
    {"SpeedButton26", 2, 3, "&#187", u'\u00BB'},  {"SpeedButton15", 2, 4, "&#176", u'\u00B0'},
    {"SpeedButton16", 2, 5, "&#177", u'\u00B1'},  {"SpeedButton17", 2, 6, "&#178", u'\u00B2'},
    {"SpeedButton18", 2, 7, "&#179", u'\u00B3'},  {"SpeedButton8", 2, 8, "&#168;", u'\u00A8'},
    {"SpeedButton19", 2, 9, "&#180", u'\u00B4'},  {"SpeedButton21", 2, 10, "&#182", u'\u00B6'},
    {"SpeedButton22", 3, 1, "&#183", u'\u00B7'},  {"SpeedButton23", 3, 2, "&#184", u'\u00B8'},
    {"SpeedButton24", 3, 3, "&#185", u'\u00B9'},  {"SpeedButton25", 3, 4, "&#186", u'\u00BA'},
    {"SpeedButton12", 3, 5, "&#172;", u'\u00AC'}, {"SpeedButton10", 3, 6, "&#170;", u'\u00AA'},
    {"SpeedButton27", 3, 7, "&#188", u'\u00BC'},  {"SpeedButton28", 3, 8, "&#189", u'\u00BD'},
    {"SpeedButton29", 3, 9, "&#190", u'\u00BE'},  {"SpeedButton30", 3, 10, "&#191", u'\u00BF'},
};

// The button's picture: its character drawn large and centred, so the button carries no text.
QIcon symbolPicture(QChar character, qreal devicePixelRatio) {
    const QSize size(24, 24);
    // The pixmap is sized in device pixels, 48 by 48 at a ratio of 2; setting the ratio on it lets
    // the drawing below keep to 24 by 24 coordinates.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString(character));
    return QIcon(pixmap);
}

} // namespace

std::span<const SymbolPalette::Symbol> SymbolPalette::symbols() {
    return kSymbols;
}

SymbolPalette::SymbolPalette(MarkupInserter inserter, IniFile& ini, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_inserter(std::move(inserter)), m_ini(ini) {
    setObjectName(QStringLiteral("TSymbol"));
    setWindowTitle(tr("Вставить символ"));
    setFixedSize(331, 139);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);

    for (const Symbol& symbol : kSymbols) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(symbol.button));
        // Cells are 32 apart and buttons 30 wide, leaving gaps of 2. Column 10 starts at 5 + 288 =
        // 293 and ends at 323, inside the width of 331; row 3 ends at 102, above the close button
        // at 106.
        button->setGeometry(5 + 32 * (symbol.column - 1), 8 + 32 * (symbol.row - 1), 30, 30);
        button->setIcon(symbolPicture(QChar(symbol.character), devicePixelRatio()));
        button->setIconSize(QSize(24, 24));
        button->setFocusPolicy(Qt::NoFocus);
        // Capturing by reference is sound because symbol refers to an element of the static table,
        // which outlives the buttons; a loop over copies would leave it dangling.
        connect(button, &QToolButton::clicked, this, [this, &symbol] { insert(symbol); });
    }

    m_closeOnInsert = new QCheckBox(tr("Закрывать при вставке"), this);
    m_closeOnInsert->setObjectName(QStringLiteral("CheckBox1"));
    m_closeOnInsert->setGeometry(5, 110, 200, 20);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SpeedButton31"));
    close->setText(tr("ЗАКРЫТЬ"));
    close->setGeometry(331 - 5 - 89, 106, 89, 28);
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    twcolors::setTextColour(*close, twcolors::kRedText);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
}

void SymbolPalette::showEvent(QShowEvent* event) {
    // Only a stored 1 checks the box; any other number leaves it clear.
    m_closeOnInsert->setChecked(m_ini.readInteger(kMain, kSymbolClose, 0) == 1);
    QDialog::showEvent(event);
}

void SymbolPalette::done(int result) {
    // The result is not looked at, so the choice is saved whether the window was accepted or
    // rejected.
    m_ini.writeInteger(kMain, kSymbolClose, m_closeOnInsert->isChecked() ? 1 : 0);
    QDialog::done(result);
}

void SymbolPalette::insert(const Symbol& symbol) {
    // The insertion point moves past the reference, so repeated clicks line up in click order: a
    // six-character reference put in at 10 makes the next one go in at 16, still ahead of any
    // selection.
    m_inserter.InsertAtSelectionStart(QLatin1String(symbol.reference));
    if (m_closeOnInsert->isChecked())
        accept();
}
