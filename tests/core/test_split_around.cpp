/*
 * Puts a widget inside a new splitter and checks that the splitter ends up exactly where the
 * widget stood. The three tests differ in what held the widget before: a box layout, another
 * splitter, or a plain parent with no layout. In each the widget must become the first child of
 * the new splitter.
 */
#include "core/split_around.h"

#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A pane's splitter takes the widget's place wherever it stands, also when another pane's
// splitter already holds it.
class TestSplitAround : public QObject {
    Q_OBJECT

private slots:
    void inALayout() {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* above = new QWidget;
        auto* editor = new QWidget;
        layout->addWidget(above);
        layout->addWidget(editor);
        QSplitter* splitter = splitAround(*editor, Qt::Vertical);
        // The editor stood at index 1, below the other widget; a splitter simply appended after a
        // removal would not be told apart if the editor were alone.
        QCOMPARE(layout->indexOf(splitter), 1);
        QCOMPARE(splitter->widget(0), editor);
        QCOMPARE(splitter->parentWidget(), &host);
    }

    void inASplitterBesideAnotherPane() {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* editor = new QWidget;
        layout->addWidget(editor);
        QSplitter* first = splitAround(*editor, Qt::Vertical);
        first->addWidget(new QWidget); // the other pane, below the editor
        QSplitter* second = splitAround(*editor, Qt::Horizontal);
        // Still two panes: the second splitter replaces the editor at index 0 instead of being
        // added as a third.
        QCOMPARE(first->count(), 2);
        QCOMPARE(first->widget(0), second);
        QCOMPARE(second->count(), 1);
        QCOMPARE(second->widget(0), editor);
    }

    void withoutALayout() {
        QWidget host;
        // Only the parent link ties the editor to the host here, so that is what the splitter must
        // take over.
        auto* editor = new QWidget(&host);
        QSplitter* splitter = splitAround(*editor, Qt::Horizontal);
        QCOMPARE(splitter->parentWidget(), &host);
        QCOMPARE(splitter->widget(0), editor);
    }
};

QTEST_MAIN(TestSplitAround)
#include "test_split_around.moc"
