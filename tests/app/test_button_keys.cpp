// Enter presses the focused push button of the program's windows; elsewhere it does what it did.

#include "app/button_keys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Checks that Enter on a focused push button clicks it as often as the data row says, and that
// Enter in a neighbouring line edit adds no click. Each row builds a fresh dialog with the filter
// installed on the whole application, sends the key to the button and then to the field, and
// counts clicks with one spy throughout.
class ButtonKeysTest : public QObject {
    Q_OBJECT

private slots:
    void enterOnAFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoDefault");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << true << 1;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true << 1;
        QTest::newRow("Ctrl+Return passes")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << true << 0;
        QTest::newRow("auto-default: once, by Qt") << int(Qt::Key_Return) << 0 << true << true << 1;
        QTest::newRow("disabled") << int(Qt::Key_Return) << 0 << false << false << 0;
    }
    void enterOnAFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoDefault);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        // Declared before the dialog, so it outlives it; its destruction at the end of the row
        // also takes it off the application.
        EnterPressesFocusedButton filter(nullptr);
        qApp->installEventFilter(&filter);
        QDialog dialog;
        auto* field = new QLineEdit(&dialog);
        auto* button = new QPushButton(QStringLiteral("Вставить"), &dialog);
        // Set explicitly because a push button inside a QDialog is auto-default unless told
        // otherwise.
        button->setAutoDefault(autoDefault);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(button);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy clicked(button, &QPushButton::clicked);
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        // Disabling comes after the focus check, since a disabled widget cannot take the focus.
        button->setEnabled(enabled);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.count(), clicks);
        if (autoDefault)
            return; // Qt's own dialog rule then gives Enter in a field to that button
        // Enter in the field never presses the button.
        button->setEnabled(true);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The spy is not cleared between the two key presses: in the "Return" row it reads 1 after
        // the button and must still read 1 here.
        QCOMPARE(clicked.count(), clicks);
    }
};

QTEST_MAIN(ButtonKeysTest)
#include "test_button_keys.moc"
