// Qt's own texts are Russian once the program has loaded Qt's catalogue; the program's own
// English texts stay as they are.
#include "app/startup.h"
#include "app/tmain.h"
#include "app/translations.h"
#include "editor/code_editor.h"
#include "editor/find_replace_dialog.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Loads Qt's Russian catalogue once and then looks at the two sides of it: texts that come from Qt
// must change, and a message box whose texts the program sets must not.
class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so a missing catalogue
    // is reported once here.
    void initTestCase() { QVERIFY(installQtTranslations(*qApp)); }

    void standardButtonsAreRussian_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Отмена");
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("Да");
        QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("Нет");
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Сохранить");
    }
    void standardButtonsAreRussian() {
        QFETCH(int, button);
        QFETCH(QString, text);
        const auto which = QDialogButtonBox::StandardButton(button);
        QDialogButtonBox box{which};
        // Qt puts an ampersand in button texts to mark the keyboard shortcut. It is removed so
        // that only the word is compared.
        QCOMPARE(box.button(which)->text().remove('&'), text);
    }

    void fileDialogIsRussian() {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        // A native dialog is drawn by the system and has no "lookInLabel" child to inspect, so
        // Qt's own dialog is forced.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QVERIFY2(lookIn->text() != QLatin1String("Look in:"), qPrintable(lookIn->text()));
        // No exact Russian wording is demanded, only that the English text is gone and no Latin
        // letter is left.
        QVERIFY(!lookIn->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    }

    void notFoundBoxKeepsItsEnglishTexts() {
        ProgramFolderFixture folder;
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
        ScriptedPrompter prompter;
        QString title;
        QStringList buttons;
        // The texts are copied inside the handler, while the box is sure to exist; they are
        // compared after the search has returned.
        prompter.onWindow("TextNotFound", [&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            title = box.windowTitle();
            for (QAbstractButton* b : box.buttons())
                buttons << b->text();
            return int(QMessageBox::Yes);
        });
        auto w = startProgram(folder.folder(), prompter, QString());
        w->editor()->setEditorText(QStringLiteral("abc"));
        w->commands().run(CommandId::Find);
        auto* dialog = w->findChild<FindReplaceDialog*>(QStringLiteral("FindDialog1"));
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("FindWhat")->setText(QStringLiteral("нет такого"));
        // The click runs the search and, as "нет такого" does not occur in "abc", the box with it.
        // The handler has therefore filled title and buttons before the next line.
        dialog->findChild<QPushButton*>("FindNextButton")->click();
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(buttons, QStringList{QStringLiteral("Yes")});
        dialog->hide();
        w->document().documentModified.set(false);
    }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
