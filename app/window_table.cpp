/*
 * Builds the list that ties each window's name to a function creating it. Nothing is created while
 * the list is built: every entry holds a lambda that makes its window when called. Most lambdas
 * only forward to a create function or a constructor, but two also act on the program, so the
 * order of the entries matters. The plain question windows share one helper.
 */
#include "app/window_table.h"

#include "app/confirm_window.h"
#include "app/features.h"
#include "app/not_file_window.h"
#include "app/progress_window.h"
#include "app/tmain.h"
#include "app/wire_info.h"
#include "app/wire_insert_from_file.h"
#include "app/wire_markup.h"
#include "app/wire_options.h"
#include "app/wire_scripts.h"
#include "app/wire_text_tools.h"
#include "app/wire_wizards.h"
#include "editor/go_to_line_dialog.h"

#include <QCoreApplication>

namespace {

// Looks texts up in the "TMAIN" translation context, so the captions translate only under that
// context name.
QString tr(const char* text) {
    return QCoreApplication::translate("TMAIN", text);
}

} // namespace

QList<ProgramWindows::Slot> programWindowSlots(TMAIN& main, const Features& features) {
    TMAIN* self = &main;
    // Returns a factory, not a window. The inner lambda copies the name pointer, the caption and
    // the main window pointer, since it runs after this call has ended; the name must therefore be
    // a string literal or live as long.
    auto confirm = [self](const char* name, const QString& caption) {
        return [=]() -> QWidget* { return new ConfirmWindow(QLatin1String(name), caption, self); };
    };
    // The factories keep these addresses, not the features argument itself, so both objects must
    // still exist when the slots are run.
    ScriptCollection* scripts = &features.scripts;
    DateTimeOptionStore* dateTimeStore = &features.dateTimeStore;
    return {
        {QStringLiteral("TOption"),
         [self, dateTimeStore] { return createOptionsWindow(*self, *dateTimeStore); }},
        {QStringLiteral("TForm2"),
         [self, scripts] { return createAddScriptWindow(*self, *scripts); }},
        {QStringLiteral("TForm3"),
         [self, scripts] { return createViewScriptWindow(*self, *scripts); }},
        {QStringLiteral("TForm4"), [self] { return createPopupWindowWizard(*self); }},
        {QStringLiteral("TForm5"), [self] { return createMetaTagWizard(*self); }},
        {QStringLiteral("TAbout"), [self] { return createAboutWindow(*self); }},
        {QStringLiteral("TSovety"),
         [self] {
             QWidget* w = createTipsWindow(*self);
             // Creating the tips window also marks the document as unmodified. This happens at
             // this entry's place in the order, before the entry that reopens the last file, so
             // moving either changes the state the reopened document starts from.
             self->document().documentModified.set(false);
             return w;
         }},
        {QStringLiteral("TNew1"), confirm("TNew1", tr("Новый документ"))},
        {QStringLiteral("TOpen1"), confirm("TOpen1", tr("Открыть файл"))},
        {QStringLiteral("THTML11"), confirm("THTML11", tr("Шаблон HTML документа"))},
        {QStringLiteral("TCSS1"), confirm("TCSS1", tr("Шаблон CSS стиля"))},
        {QStringLiteral("TNotFile1"),
         [self] {
             auto* w = new NotFileWindow(self);
             // Reopening the last file is part of this slot: it runs once the NotFileWindow object
             // exists, but before the factory has returned it to the caller.
             self->reopenLastFile();
             return w;
         }},
        {QStringLiteral("TSymbol"), [self] { return createSymbolPalette(*self); }},
        {QStringLiteral("TExit1"), confirm("TExit1", tr("Выход"))},
        {QStringLiteral("TData"),
         [self, dateTimeStore] { return createDateTimeWindow(*self, *dateTimeStore); }},
        {QStringLiteral("TStatystic"), [self] { return createStatisticsWindow(*self); }},
        {QStringLiteral("TImage1"), [self] { return createImageWindow(*self); }},
        {QStringLiteral("TText1"), [self] { return createTextFromFileWindow(*self); }},
        {QStringLiteral("TProgr"), [self]() -> QWidget* { return new ProgressWindow(self); }},
        {QStringLiteral("TGoToLine"), [self]() -> QWidget* { return new GoToLineDialog(self); }},
        {QStringLiteral("TDeleteScript"), [self] { return createDeleteScriptWindow(*self); }},
        {QStringLiteral("TPHP1"), confirm("TPHP1", tr("Шаблон PHP документа"))},
        {QStringLiteral("TTEGEdit"), [self] { return createKeywordEditor(*self); }},
        {QStringLiteral("TCreateCSS"), [self] { return createCssWizard(*self); }},
        // Asks before a journal entry replaces a modified document.
        {QStringLiteral("TOpen2"), confirm("TOpen2", tr("Открыть файл"))},
    };
}
