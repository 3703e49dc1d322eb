#pragma once

#include "core/command_id.h"

#include <span>

class MarkupInserter;

// The markup commands that need no dialog, one row of constants each. Texts are UTF-8 and
// inserted as they stand (never translated).
namespace tag_commands {

struct Wrap {
    CommandId id;
    const char* opening;
    const char* closing;
    int stepWithSelection;    // +2 or -2
    int stepWithoutSelection; // caret columns without a selection
};

struct Fragment {
    CommandId id;
    const char* fragment;
};

// Tag, link and form-element commands built on WrapSelection, in command order.
std::span<const Wrap> wrapCommands();
// Commands built on InsertFragment, in command order.
std::span<const Fragment> fragmentCommands();

void run(const Wrap& row, const MarkupInserter& inserter);
void run(const Fragment& row, const MarkupInserter& inserter);

} // namespace tag_commands
