#pragma once

#include "core/prompter.h"

#include <QColor>

#include <optional>

// Answers nothing: no window of the program may block a benchmark.
class SilentPrompter : public Prompter {
public:
    int exec(QDialog&) override { return 0; }
    FileAnswer chooseFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    void message(QWidget*, Icon, const QString&, const QString&) override {}
};
