// Every caption of the options dialog is shown whole, on every page, in the dialog's fixed size.
#include "app/startup.h"
#include "app/tmain.h"
#include "core/wrapping_check_box.h"
#include "tests/support/desktop_look.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

// Starts the real program once, keeps its options dialog on screen and turns through the pages,
// one data row for each. On a page it measures the visible buttons and labels: each needs room for
// its caption, must lie in the part of the page the dialog shows, and a button must stay clear of
// the captions met before it. The rows share one dialog, so each selects its own page first.
class OptionLayoutTest : public QObject {
    Q_OBJECT

    ProgramFolderFixture m_folder;
    ScriptedPrompter m_prompter;
    // Declared after the folder and the prompter, so it is destroyed before them and the program
    // never outlives what it was started with.
    std::unique_ptr<TMAIN> m_main;
    QDialog* m_dialog = nullptr;

private slots:
    void initTestCase() {
        if (!applyTestLook(QStringLiteral("light")))
            QSKIP("this look's style is not installed");
        m_folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
        m_main = startProgram(m_folder.folder(), m_prompter, QString());
        m_dialog = qobject_cast<QDialog*>(m_main->windows().window(QStringLiteral("TOption")));
        // The cast gives null when the window is missing or is no QDialog, and the test stops here
        // before using it.
        QVERIFY(m_dialog);
        m_dialog->show();
    }
    void cleanupTestCase() {
        m_dialog->hide();
        m_main->document().documentModified.set(false);
    }

    void captionsFit_data() {
        QTest::addColumn<int>("page");
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(i))) << i;
    }
    void captionsFit() {
        QFETCH(int, page);
        auto* pages = m_dialog->findChild<QStackedWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        pages->setCurrentIndex(page);
        // Wrapping captions settle in a second layout pass (height for width).
        for (int pass = 0; pass < 3; ++pass) {
            // activate() lays out at once, and processEvents() then delivers the layout requests
            // which that posted, so the next pass works with the new widths.
            m_dialog->layout()->activate();
            QCoreApplication::processEvents();
        }
        // Checked before the captions, because a dialog that had grown would let long captions fit
        // and hide the fault.
        QCOMPARE(m_dialog->size(), QSize(502, 302));
        QWidget* sheet = pages->currentWidget();
        int checked = 0;
        QList<QPair<QRect, QString>> placed; // captions seen so far, in the dialog
        for (QWidget* w : sheet->findChildren<QWidget*>()) {
            // Asks whether the widget would show if the page did, so captions hidden on purpose
            // are not measured.
            if (!w->isVisibleTo(sheet))
                continue;
            QString text;
            bool fits = true;
            // Tried before the general button branch: a wrapping caption may be narrower than its
            // one-line hint, so its height at the present width decides.
            if (auto* wrapping = qobject_cast<WrappingCheckBox*>(w)) {
                text = wrapping->text();
                fits = wrapping->height() >= wrapping->heightForWidth(wrapping->width());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                text = button->text();
                fits = button->sizeHint().width() <= button->width();
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                fits = label->wordWrap() || label->sizeHint().width() <= label->width();
            } else {
                continue;
            }
            // What the dialog shows of the page: a page wider than the dialog is cut off at its
            // right edge.
            const QRect shown =
                QRect(pages->mapTo(m_dialog, QPoint(0, 0)), pages->size()) & m_dialog->rect();
            // Both rectangles are in dialog coordinates, so captions with different parents can be
            // compared.
            const QRect inDialog(w->mapTo(m_dialog, QPoint(0, 0)), w->size());
            QVERIFY2(fits, qPrintable(QStringLiteral("cut: ") + text));
            QVERIFY2(shown.contains(inDialog), qPrintable(QStringLiteral("outside: ") + text));
            // No caption is drawn over another (two-line check boxes in a column).
            if (qobject_cast<QAbstractButton*>(w))
                for (const auto& [rect, other] : placed)
                    QVERIFY2(!rect.intersects(inDialog),
                             qPrintable(QStringLiteral("overlap: ") + text + " / " + other));
            // Labels are recorded too, so a later button is held against them. Rectangles that
            // only touch pass: one covering rows 10 to 29 does not intersect one starting at row
            // 30.
            placed.append({inDialog, text});
            ++checked;
        }
        // Without this a page where no caption was found would pass, as the loop would have
        // checked nothing.
        QVERIFY(checked >= 3);
    }
};

QTEST_MAIN(OptionLayoutTest)
#include "test_option_layout.moc"
