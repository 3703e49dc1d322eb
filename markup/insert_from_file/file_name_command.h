#pragma once

#include "markup/markup_inserter.h"

class Prompter;
class QWidget;

// "...имя файла": any file chosen, its full path put in bare (no quotes, no conversion) before
// the selection start; an existing selection keeps covering the same text, the caret without
// one ends just after the name; then the HTML scheme.
class FileNameCommand {
public:
    FileNameCommand(MarkupInserter inserter, Prompter& prompter, QWidget* parent);

    void run();
    static QStringList chooserFilters();

private:
    MarkupInserter m_inserter;
    Prompter& m_prompter;
    QWidget* m_parent;
    QString m_last; // where the chooser opens next time
};
