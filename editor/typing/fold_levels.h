#pragma once

#include "editor/typing/typing_context.h"

#include <cstdint>
#include <string_view>

// Fold levels as a plain function of one line and the state the line before ended in: HTML
// elements (void and self-closed ones left out) and comments, CSS rule blocks, JavaScript braces
// and block comments; <style> and <script> inside HTML fold by their own language's rules.
namespace typing {

struct FoldLine {
    std::uint32_t endState = 0; // the state the next line starts from
    int level = 0;              // nesting depth of the line, 0 outermost
    bool header = false;        // the line opens a block that the lines after it are inside
};

// The state of the document's first line.
constexpr std::uint32_t kFoldStart = 0;

// The depth a state stands for.
int foldDepth(std::uint32_t state);

FoldLine foldLine(std::uint32_t startState, std::string_view line, Language document);

} // namespace typing
