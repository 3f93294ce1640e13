#include "engine/app/message_box.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t kColumns = 64;
/// A box is made as wide as its longest line and as tall as its lines, and one larger than the display can hold fails
/// to show at all, so a longer text, like a save folder's path of thousands of characters, keeps its first lines and
/// its last, which say what became of the file that the first name, with a line that says that some were left out.
constexpr std::size_t kMostLines = 30;
constexpr std::string_view kLeftOut = "...";

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// How many characters the text holds: its bytes but those that continue one.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuation(byte); }));
}

/// Where the character after the first `count` of the text starts.
std::size_t AfterCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        if (!IsContinuation(text[at]) && count-- == 0) break;
    }
    return at;
}

/// The text with no more than `kMostLines` lines: its first and its last, and between them one that says that the
/// rest were left out.
std::string WithMostLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A break that ends the last line starts no line after it.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    if (lines.size() <= kMostLines) return std::string(text);
    const std::size_t first = kMostLines / 2;
    const std::size_t last = kMostLines - first - 1;
    std::string kept;
    for (std::size_t line = 0; line < first; ++line) kept.append(lines[line]).append("\n");
    kept.append(kLeftOut);
    for (std::size_t line = lines.size() - last; line < lines.size(); ++line) kept.append("\n").append(lines[line]);
    return kept;
}

/// The text in lines that a box on any display can hold.
std::string Bounded(std::string_view text) {
    return WithMostLines(BreakIntoLines(text, kColumns));
}

/// Where the word at the start of the text ends. A quoted one, such as a path, ends after its closing quote, whatever
/// blanks it holds.
std::size_t WordEnd(std::string_view text) {
    const std::size_t quoteEnd = text.starts_with('"') ? text.find('"', 1) : 0;
    if (quoteEnd == std::string_view::npos) return text.find_first_of(" \n");
    return text.find_first_of(" \n", quoteEnd);
}

}  // namespace

MessageBoxText RefusedStartBox(std::string_view reason) {
    return {.title = "Bannerhold cannot start", .text = Bounded(reason)};
}

MessageBoxText StoppedPlayBox(std::string_view reason) {
    return {.title = "Bannerhold cannot go on", .text = Bounded(reason)};
}

MessageBoxText UnsavedQuitBox(std::string_view lost) {
    return {.title = "Bannerhold cannot save your progress",
            .text = Bounded(lost) + "\n\n" +
                    BreakIntoLines(
                        "Keep playing, and it is saved as soon as the disk takes it again. Quit, and it is lost.",
                        kColumns)};
}

std::string BreakIntoLines(std::string_view text, std::size_t columns) {
    std::string broken;
    std::size_t lineCharacters = 0;
    while (!text.empty()) {
        const std::size_t end = WordEnd(text);
        std::string_view word = text.substr(0, end);
        std::size_t wordCharacters = Characters(word);
        if (lineCharacters > 0) {
            if (lineCharacters + 1 + wordCharacters <= columns) {
                broken += ' ';
                ++lineCharacters;
            } else {
                broken += '\n';
                lineCharacters = 0;
            }
        }
        // A word longer than a line, such as a folder's path or a number of a thousand digits, goes on over as many
        // lines as it takes, broken between characters.
        for (; lineCharacters + wordCharacters > columns; lineCharacters = 0) {
            const std::size_t room = columns - lineCharacters;
            const std::size_t cut = AfterCharacters(word, room);
            broken.append(word.substr(0, cut)).append("\n");
            word.remove_prefix(cut);
            wordCharacters -= room;
        }
        broken += word;
        lineCharacters += wordCharacters;
        if (end == std::string_view::npos) break;
        if (text[end] == '\n') {
            broken += '\n';
            lineCharacters = 0;
        }
        text.remove_prefix(end + 1);
    }
    return broken;
}

}  // namespace Engine
