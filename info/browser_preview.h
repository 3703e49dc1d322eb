#pragma once

#include "core/text_encoding.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Prompter;
class QWidget;
struct Options;

// "Прасмотреть в Браузере" (Action12): the document's saved file, or the editor's text written
// to Test.html beside the executable, handed to the desktop's default handler.
class BrowserPreview {
    Q_DECLARE_TR_FUNCTIONS(BrowserPreview)

public:
    struct Context {
        const Options& options;                // the options dialog's live state
        std::function<QString()> editorText;   // every line followed by CR LF
        std::function<QString()> documentPath; // read after the save
        std::function<bool()> save;            // the Save command; true when it wrote the file
        // The document's own encoding: a UTF-8 page written as Windows-1251 would lose what
        // that code page lacks and contradict its own charset.
        std::function<text_encoding::TextEncoding()> encoding;
        QString testPage; // full path of Test.html
        Prompter& prompter;
        QWidget* window = nullptr;
    };

    explicit BrowserPreview(Context context) : m_ctx(std::move(context)) {}

    // Returns the path handed to the desktop, or an empty string when nothing was opened.
    QString run();

private:
    Context m_ctx;
};
