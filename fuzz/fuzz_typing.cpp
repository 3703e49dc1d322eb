// The typing help's rules on arbitrary text: no crash, and what they return lies inside the
// text: a prefix is the end of the text, a tag pair's ranges are tags of it, fold depths never
// go below zero.
#include "editor/typing/fold_levels.h"
#include "editor/typing/tag_pair.h"
#include "editor/typing/typing_context.h"
#include "editor/typing/web_names.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto language :
         {typing::Language::Html, typing::Language::Css, typing::Language::Js}) {
        const typing::Context c = typing::contextAt(text, language);
        check(c.prefix.size() <= text.size() && text.ends_with(c.prefix));
        typing::elementToClose(text, language);
        std::uint32_t state = typing::kFoldStart;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            const typing::FoldLine fold =
                typing::foldLine(state, text.substr(start, end - start), language);
            check(fold.level >= 0 && typing::foldDepth(fold.endState) >= 0);
            state = fold.endState;
            start = end + 1;
        }
    }
    typing::innermostOpenElement(text);
    typing::endTagFollows(text, "p");
    typing::parseWebNames(text);
    for (std::size_t caret : {std::size_t(0), size / 2, size}) {
        if (const auto pair = typing::tagPairAt(text, caret)) {
            check(pair->at.end <= size && pair->partner.end <= size);
            check(text[pair->at.start] == '<' && text[pair->partner.start] == '<');
            check(text[pair->at.end - 1] == '>' && text[pair->partner.end - 1] == '>');
        }
    }
    return 0;
}
