#include "engine/app/message_box.h"

namespace Engine {
namespace {

constexpr std::size_t kColumns = 64;

/// Where the word at the start of the text ends. A quoted one, such as a path, ends after its closing quote, whatever
/// blanks it holds.
std::size_t WordEnd(std::string_view text) {
    const std::size_t quoteEnd = text.starts_with('"') ? text.find('"', 1) : 0;
    if (quoteEnd == std::string_view::npos) return text.find_first_of(" \n");
    return text.find_first_of(" \n", quoteEnd);
}

}  // namespace

MessageBoxText RefusedStartBox(std::string_view reason) {
    return {.title = "Bannerhold cannot start", .text = BreakIntoLines(reason, kColumns)};
}

MessageBoxText UnsavedQuitBox(std::string_view lost) {
    return {.title = "Bannerhold cannot save your progress",
            .text = BreakIntoLines(
                std::string(lost) +
                    "\n\nKeep playing, and it is saved as soon as the disk takes it again. Quit, and it is lost.",
                kColumns)};
}

std::string BreakIntoLines(std::string_view text, std::size_t columns) {
    std::string broken;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t end = WordEnd(text);
        const std::string_view word = text.substr(0, end);
        const bool fits = broken.size() - lineStart + 1 + word.size() <= columns;
        if (broken.size() > lineStart) {
            if (fits) {
                broken += ' ';
            } else {
                broken += '\n';
                lineStart = broken.size();
            }
        }
        broken += word;
        if (end == std::string_view::npos) break;
        if (text[end] == '\n') {
            broken += '\n';
            lineStart = broken.size();
        }
        text.remove_prefix(end + 1);
    }
    return broken;
}

}  // namespace Engine
