#pragma once

#include "core/prompter.h"
#include "markup/markup_inserter.h"

#include <QObject>
#include <QWidget>

#include <utility>

// Keeps an insertion command that remembers something between runs (the last colour, the last
// folder) for the main window's lifetime, under the objectName its chooser is known by.
template <typename Command> class CommandHolder : public QObject {
public:
    CommandHolder(const QString& name, MarkupInserter inserter, Prompter& prompter, QWidget* parent)
        : QObject(parent), command(std::move(inserter), prompter, parent) {
        setObjectName(name);
    }
    Command command;
};
