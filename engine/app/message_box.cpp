#include "engine/app/message_box.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr std::size_t kColumns = 64;
/// A box is made as wide as its longest line and as tall as its lines, and one larger than the display can hold fails
/// to show at all. A word that is longer, like a save folder's path of thousands of characters, is cut in its middle,
/// and the lines beyond the last are left out.
constexpr std::size_t kLongestWord = 100;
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

/// The word with its middle left out where it has more characters than `longest`, cut between characters.
std::string Shortened(std::string_view word, std::size_t longest) {
    const std::size_t characters = Characters(word);
    if (characters <= longest) return std::string(word);
    const std::size_t kept = longest - std::min(longest, kLeftOut.size());
    const std::size_t headEnd = AfterCharacters(word, kept / 2);
    const std::size_t tailStart = AfterCharacters(word, characters - (kept - kept / 2));
    return std::string(word.substr(0, headEnd)).append(kLeftOut).append(word.substr(tailStart));
}

/// The text with no more than `kMostLines` lines, and a last one that says that some were left out.
std::string WithMostLines(std::string text) {
    std::size_t end = 0;
    for (std::size_t line = 1; line < kMostLines; ++line) {
        end = text.find('\n', end);
        if (end == std::string::npos) return text;
        ++end;
    }
    // A break that ends the last line starts no line after it.
    if (const std::size_t next = text.find('\n', end); next == std::string::npos || next + 1 == text.size())
        return text;
    return text.substr(0, end).append(kLeftOut);
}

/// The text in lines that a box on any display can hold.
std::string Bounded(std::string_view text) {
    return WithMostLines(BreakIntoLines(text, kColumns, kLongestWord));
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

std::string BreakIntoLines(std::string_view text, std::size_t columns, std::size_t longest) {
    std::string broken;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t end = WordEnd(text);
        const std::string word = Shortened(text.substr(0, end), longest);
        const bool fits = Characters(std::string_view(broken).substr(lineStart)) + 1 + Characters(word) <= columns;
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
