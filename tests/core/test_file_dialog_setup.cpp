// The file choosers as the program sets them up: where they start, what they show, how wide.

#include "core/file_dialog_setup.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Applies setUpFileDialog() to real QFileDialog objects and inspects the outcome: the folder a
// dialog starts in, then the widgets and column widths once it is shown. All tests share one
// temporary folder that plays the part of the user's home.
class FileDialogSetupTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Builds the request the tests share; only the start path varies. In each filter the last pair
    // of brackets holds the patterns Qt matches, and the earlier pair is part of the label.
    Prompter::FileRequest request(const QString& start) const {
        Prompter::FileRequest r;
        r.title = QStringLiteral("Открыть");
        r.startPath = start;
        r.filters = {QStringLiteral("Web документы (*.html, *.htm) (*.html *.htm)"),
                     QStringLiteral("Все файла (*.*) (*)")};
        r.patternsHidden = true;
        return r;
    }

private slots:
    // HOME must be replaced before any dialog is set up, since Qt takes the home folder from it on
    // Unix. Only the folder "site" is created, so the "site/index.html" of the data rows names a
    // file that does not exist and its folder must be found from the path alone.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QDir(m_home.path()).mkpath(QStringLiteral("site"));
    }

    void startFolder_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nothing remembered: the home folder") << ""
                                                             << "";
        QTest::newRow("a remembered file: its folder") << "site/index.html"
                                                       << "site";
        QTest::newRow("a remembered folder") << "site"
                                             << "site";
    }
    void startFolder() {
        QFETCH(QString, start);
        QFETCH(QString, folder);
        // Canonical on both sides, so a temporary folder reached through a symbolic link still
        // compares equal.
        const QString home = QDir(m_home.path()).canonicalPath();
        // The program runs from anywhere: the start never depends on the current folder.
        QDir::setCurrent(QDir::tempPath());
        // An empty start must stay empty: joined with the home path it would name the home folder
        // outright and no longer test the fallback.
        const QString startPath = start.isEmpty() ? QString() : home + '/' + start;
        QFileDialog dialog;
        setUpFileDialog(dialog, request(startPath));
        QCOMPARE(QDir(dialog.directory()).canonicalPath(),
                 folder.isEmpty() ? home : home + '/' + folder);
    }

    // No bar of places, and the size and date columns whole inside the dialog.
    void placesHiddenAndColumnsWhole() {
        QFileDialog dialog;
        setUpFileDialog(dialog, request(QString()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // "sidebar" and "treeView" are the object names Qt gives the widgets inside its own
        // dialog; the null checks fail the test if such a widget is not there.
        auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
        QVERIFY(places);
        QVERIFY(!places->isVisible());
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree && tree->isVisible());
        QHeaderView* header = tree->header();
        const QFontMetrics metrics(tree->font());
        const QLocale locale = QLocale::system();
        // Two-digit day, month, hour and minute make this close to the longest short date the
        // column has to hold.
        const QString date =
            locale.toString(QDateTime(QDate(2024, 12, 20), QTime(23, 59)), QLocale::ShortFormat);
        QVERIFY(header->sectionSize(3) > metrics.horizontalAdvance(date));
        // Column 1 is the size and 999 << 30 bytes is 999 GiB, a long text for it. The cast to
        // qint64 is needed because the shifted value does not fit in an int.
        QVERIFY(header->sectionSize(1) >
                metrics.horizontalAdvance(locale.formattedDataSize(qint64(999) << 30)));
        // Starts at 1 because the name column may be cut short; size, type and date must each show
        // their heading whole.
        for (int section = 1; section < 4; ++section) {
            const QString label = tree->model()->headerData(section, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(section) > metrics.horizontalAdvance(label),
                     qPrintable(label));
        }
        // Every column inside the view: nothing needs scrolling to be seen.
        const int right = header->sectionViewportPosition(3) + header->sectionSize(3);
        QVERIFY2(right <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(right).arg(tree->viewport()->width())));
        dialog.close();
    }
};

QTEST_MAIN(FileDialogSetupTest)
#include "test_file_dialog_setup.moc"
