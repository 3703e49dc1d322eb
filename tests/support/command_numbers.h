#pragma once

#include "core/command_id.h"

// A command by N of its objectName "ActionN", for tests that walk runs of numbered commands.
constexpr CommandId commandNumbered(int n) {
    return static_cast<CommandId>(n);
}
