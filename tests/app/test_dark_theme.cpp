// Under the light default, a dark desktop palette and a dark style (TW_LOOK, see desktop_look.h)
// every window of the program keeps its text readable: each top-level window is rendered and
// the text of each control is measured against what lies behind it.
#include "app/program_windows.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "core/program_colours.h"
#include "tests/support/desktop_look.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// One control's text: where it is drawn in the window picture.
struct TextSpot {
    // Class name, object name and the first 40 characters of the text, so that a failure line
    // tells which control it means.
    QString what;
    // In logical pixels of the window, not of the control; check() scales it to the picture's
    // device pixels before measuring.
    QRect rect;
};

// Visibility is asked relative to the window, so the answer does not depend on the window itself
// being open. Disabled controls are left out, so their dimmed text is never measured.
bool shownIn(const QWidget* w, const QWidget* window) {
    return w->isVisibleTo(window) && w->isEnabled() && !w->size().isEmpty();
}

// The walk starts at the widget itself and goes up the parents, so the editor, its viewport and
// its scroll bars all count as inside.
bool insideEditor(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QsciScintilla*>(p))
            return true; // document text has the highlighting's colours, not the window's
    return false;
}

// The three strings go into one arg() call, which fills all the places in one pass: a percent sign
// in a control's text is not taken for another place to fill.
QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text.left(40));
}

// Only the corner is mapped, since widgets are not scaled inside their window. mapTo() needs the
// window to be an ancestor of the widget or the widget itself; textSpots() makes sure of that by
// comparing w->window() first.
QRect inWindow(const QWidget* w, const QRect& r, const QWidget* window) {
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

// Picks out the text area of each kind of control with a chain of casts, where the order matters:
// check boxes, radio buttons and tool buttons are QAbstractButtons too, so they must be tried
// before the general button branch or they would get its plain inset rectangle.
QList<TextSpot> textSpots(QWidget* window) {
    QList<TextSpot> spots;
    // The rectangle is in the widget's own coordinates. Blank text and areas under 4 pixels either
    // way are dropped, which also removes the empty rectangles that clipping leaves.
    auto add = [&](const QWidget* w, const QString& text, const QRect& local) {
        if (text.trimmed().isEmpty() || local.width() < 4 || local.height() < 4)
            return;
        spots.append({describe(w, text), inWindow(w, local, window)});
    };
    // findChildren() does not return the window itself, so it is added at the end.
    const QList<QWidget*> all = window->findChildren<QWidget*>() << window;
    for (QWidget* w : all) {
        // findChildren() also descends into dialogs and popups owned by this window. They are
        // windows of their own and do not appear in its picture.
        if (w->window() != window || !shownIn(w, window) || insideEditor(w))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label that shows a picture has no text to measure.
            if (label->pixmap().isNull())
                add(label, label->text(), label->contentsRect());
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // initFrom() copies the state, rectangle and palette of the widget, and the style then
            // gives the contents area beside the indicator. The tick box's own colours would
            // otherwise be taken for text.
            QStyleOptionButton opt;
            opt.initFrom(check);
            opt.text = check->text();
            add(check, check->text(),
                check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check));
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(radio);
            opt.text = radio->text();
            add(radio, radio->text(),
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio));
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // The text of an icon-only button is not drawn, so measuring it would judge the icon.
            // Without an icon Qt falls back to drawing the text, so such a button is still
            // measured.
            const bool iconOnly =
                tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
            if (!iconOnly)
                add(tool, tool->text(), tool->rect().adjusted(2, 2, -2, -2));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (qobject_cast<QTabBar*>(w->parentWidget()))
                continue; // the tab bar's scroll arrows
            // The inset keeps the frame out of the spot, since a border line could stand out more
            // than the text: an 80 by 24 button is measured over 74 by 18.
            add(button, button->text(), button->rect().adjusted(3, 3, -3, -3));
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            opt.text = box->title();
            // The sub-control and the alignment are set before the style is asked, because they
            // decide where the title lies. Only the title is measured, not the frame or the
            // contents.
            opt.subControls = QStyle::SC_GroupBoxLabel;
            opt.textAlignment = box->alignment();
            add(box, box->title(),
                box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel,
                                             box));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator() &&
                    bar->rect().contains(bar->actionGeometry(a)))
                    add(bar, a->text(), bar->actionGeometry(a)); // not those past the bar's end
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // One spot for each tab, since the selected tab may be drawn in other colours than the
            // rest.
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, tabs->tabText(i), tabs->tabRect(i).adjusted(4, 3, -4, -3));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The edit field area leaves out the frame and the drop-down arrow, which are not
            // text.
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            add(combo, combo->currentText(),
                combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                               QStyle::SC_ComboBoxEditField, combo));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The line edit inside an editable combo box is skipped, as the combo branch already
            // measures that text.
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                add(edit, edit->text(), edit->rect().adjusted(3, 3, -3, -3));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            // Only the first column of at most 12 top-level rows is looked at. The model is tested
            // in the loop condition, so a view without one adds nothing.
            for (int row = 0; model && row < qMin(model->rowCount(), 12); ++row) {
                const QModelIndex index = model->index(row, 0);
                // visualRect() is in viewport coordinates, so the viewport and not the view is
                // passed on; the view's frame would shift the spot. Clipping leaves nothing of a
                // row that is scrolled out of sight, and add() then drops it.
                const QRect r = view->visualRect(index) & view->viewport()->rect();
                add(view->viewport(), index.data().toString(), r);
            }
        }
    }
    return spots;
}

struct Measure {
    QColor background;
    QColor ink;
    // 1.0 is the contrast of a colour with itself. A spot with fewer than three pixels keeps it
    // and so fails the check instead of passing unmeasured.
    double ratio = 1.0;
};

// The background is the colour most pixels of the spot have; the text is the pixel that stands
// out most from it, leaving out the two most extreme pixels (a stray dot is no text).
Measure measure(const QImage& picture, const QRect& spot) {
    // Counts how often each colour occurs. The alpha byte is forced to opaque, so one colour
    // cannot be split over two keys.
    QHash<QRgb, int> counts;
    // Clipped because pixel() may only be asked for points inside the picture.
    const QRect r = spot & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    Measure m;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.background = QColor::fromRgb(it.key());
        }
    // Only the third entry from the top is read, so three copies of a colour are enough and a
    // large background does not swell the list. With two stray dots and a text colour of 50 pixels
    // the sorted list starts dot, dot, text, and the text is taken.
    QList<std::pair<double, QRgb>> inks;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        for (int i = 0; i < qMin(it.value(), 3); ++i)
            inks.append(
                {twcolors::contrastRatio(QColor::fromRgb(it.key()), m.background), it.key()});
    // Sorted from the highest contrast down; colours of equal contrast are ordered by their value,
    // so the result does not depend on the hash order.
    std::sort(inks.begin(), inks.end(), std::greater<>());
    if (inks.size() > 2) {
        m.ratio = inks.at(2).first;
        m.ink = QColor::fromRgb(inks.at(2).second);
    }
    return m;
}

} // namespace

// One running program serves all rows, so each row has to put back the page and the visibility it
// changes.
class DarkThemeTest : public QObject {
    Q_OBJECT

    ProgramFolderFixture m_folder;
    // Declared before m_main, so that the program is destroyed before the prompter it was started
    // with.
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMAIN> m_main;
    // Takes the pictures when TW_SHOT_DIR is not set, and is removed together with the test
    // object.
    QTemporaryDir m_shots;
    QString m_shotDir;

    // TMAIN is added by hand, and window() answers that name itself. Needs m_main, which
    // initTestCase() sets before Qt Test asks for the data rows.
    QStringList windowNames() const {
        return QStringList{QStringLiteral("TMAIN")} + m_main->windows().creationOrder();
    }
    QWidget* window(const QString& name) const {
        return name == QLatin1String("TMAIN") ? m_main.get() : m_main->windows().window(name);
    }

    // Renders the window as it is now and checks each control's text in the picture.
    void check(QWidget* w, const QString& shotName, QStringList& failures) {
        const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Saved before anything is measured, so the picture is there to look at when a text fails.
        picture.save(QDir(m_shotDir).filePath(shotName + QStringLiteral(".png")));
        const QList<TextSpot> spots = textSpots(w);
        for (const TextSpot& spot : spots) {
            // The picture has device pixels (QT_SCALE_FACTOR=2 gives two per logical pixel).
            const qreal dpr = picture.devicePixelRatio();
            // With a ratio of 2, a spot at (10, 20) of 30 by 8 becomes (20, 40) of 60 by 16. The
            // sum is done in floating point and rounded once, so ratios such as 1.5 work too.
            const QRect device =
                QRectF(QPointF(spot.rect.topLeft()) * dpr, QSizeF(spot.rect.size()) * dpr).toRect();
            const Measure m = measure(picture, device);
            // Failures are collected instead of ending the test, so one run names each unreadable
            // text of the window.
            if (m.ratio < 4.5)
                failures << QStringLiteral("%1: %2 text %3 on %4, %5:1")
                                .arg(shotName, spot.what, m.ink.name(), m.background.name())
                                .arg(m.ratio, 0, 'f', 2);
        }
    }

private slots:
    void initTestCase() {
        if (!applyTestLook(QStringLiteral("dark-palette")))
            QSKIP("this look's style is not installed");
        m_folder.writeSettings({"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"});
        m_folder.writeFile("Scripts/Baze.dat", "Script one\r\nScript two\r\n");
        m_main = startProgram(m_folder.folder(), m_prompter, QString());
        m_main->show();
        m_shotDir = qEnvironmentVariable("TW_SHOT_DIR", m_shots.path());
        // QImage::save() does not create folders, so the folder must exist before the first
        // picture.
        QDir().mkpath(m_shotDir);
    }

    void cleanupTestCase() {
        m_main->document().documentModified.set(false);
        m_main.reset();
    }

    void measureTellsLightFromDark() {
        // Tries measure() on a known picture: 8 of 200 pixels differ, so the grey fill is the
        // background, and eight equal pixels are enough to outlast the two that are left out.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(QColor(0xF5, 0xF5, 0xF5));
        for (int x = 4; x < 12; ++x)
            picture.setPixel(x, 5, qRgb(255, 255, 255));
        QVERIFY(measure(picture, picture.rect()).ratio < 1.2);
        // The same eight pixels are overwritten, so no white is left to be measured.
        for (int x = 4; x < 12; ++x)
            picture.setPixel(x, 5, qRgb(0, 0, 0));
        QVERIFY(measure(picture, picture.rect()).ratio > 18);
    }

    void windowTextIsReadable_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : windowNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void windowTextIsReadable() {
        QFETCH(QString, name);
        QWidget* w = window(name);
        QVERIFY(w);
        // Remembered because the main window is already open and must stay open for the rows that
        // follow.
        const bool wasShown = w->isVisible();
        w->show();
        // Lets the pending layout and show events run, so that the controls have their final
        // places before the picture is taken.
        QCoreApplication::processEvents();
        QStringList failures;
        // A sum over all passes, not a count of different texts: a control outside the paged area
        // is counted again for each page.
        int spots = 0;
        check(w, name, failures);
        spots += int(textSpots(w).size());
        // Every page of a paged window (the options dialog's pages, tab pages).
        for (QStackedWidget* stack : w->findChildren<QStackedWidget*>()) {
            if (stack->window() != w)
                continue; // a page of another window
            const int current = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                QCoreApplication::processEvents();
                check(w, QStringLiteral("%1-%2-%3").arg(name, stack->objectName()).arg(i),
                      failures);
                spots += int(textSpots(w).size());
            }
            // The starting page is put back, so the next stack and the later rows see the window
            // as it was.
            stack->setCurrentIndex(current);
        }
        // Comes before the checks below, because a failing check leaves the function at once and
        // the window would stay open.
        if (!wasShown)
            w->hide();
        // No failures would also be the result if no text had been found at all, so these two
        // windows must yield more than ten spots.
        if (name == QLatin1String("TMAIN") || name == QLatin1String("TOption"))
            QVERIFY2(spots > 10, "the window's texts were found");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(DarkThemeTest)
#include "test_dark_theme.moc"
