/*
 * Formats text for the console as colour tags and fixed-width table rows, and passes finished
 * lines to the static functions of Console. The table functions that take one column size turn it
 * into cells and leave the layout to their individual-size counterparts.
 */
#include "game/console/console_utility.h"

#include "game/console/console.h"

namespace Core::DeveloperConsole::Scripts::ConsoleUtility {
namespace {

// The cells only view the caller's texts, which must live until the row is printed.
std::vector<Cell> OfOneSize(std::initializer_list<std::string_view> texts, std::size_t size) {
    std::vector<Cell> cells;
    for (const std::string_view text : texts) cells.push_back({text, size});
    return cells;
}

}  // namespace

std::string ToHex(Engine::Color color) {
    return "<color=#" + color.ToHex() + ">";
}

std::string WrapInColor(std::string_view color, std::string_view value) {
    return fmt::format("{}{}</color>", color, value);
}

std::string WrapInColor(std::string_view color, std::string_view value, std::size_t& length) {
    std::string wrapped = WrapInColor(color, value);
    length = wrapped.size();
    return wrapped;
}

std::string DeNewLine(std::string_view message) {
    return fmt::to_string(fmt::join(Backend::Split(message, '\n'), " | "));
}

// A std::string picks this overload over the template, which depends on that to hand on its
// formatted text without calling itself.
void Print(const std::string& line) {
    Common::Console::WriteLine(line);
}

void RegisterCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                     Backend::Command::Callback callback) {
    Common::Console::AddCommand(name, description, owner, std::move(callback));
}

void PrintTableRow(std::initializer_list<std::string_view> texts, std::size_t columnSize) {
    PrintTableRowIndividualSize(OfOneSize(texts, columnSize));
}

void PrintTableRowIndividualSize(const std::vector<Cell>& cells) {
    std::string row;
    // With size 4, "abcdef" becomes " | abcd" and "ab" becomes " | ab  ".
    for (const auto& [text, size] : cells) row += fmt::format(" | {:<{}}", text.substr(0, size), size);
    Print(row + " | ");
}

void PrintTableTitles(std::initializer_list<std::string_view> titles, std::size_t columnSize) {
    PrintTableTitlesIndividualSize(OfOneSize(titles, columnSize));
}

void PrintTableTitlesIndividualSize(const std::vector<Cell>& titles) {
    std::string row = "   ";
    for (const auto& [title, size] : titles) {
        const std::string_view shown = title.substr(0, size);
        // The cut above keeps this unsigned subtraction from wrapping. Half a space is dropped: a
        // title of 3 in a column of 10 gets 3 on each side, 9 in all.
        const std::string margin((size - shown.size()) / 2, ' ');
        row += fmt::format("{0}{1}{0}   ", margin, shown);
    }
    Print(row);
}

}  // namespace Core::DeveloperConsole::Scripts::ConsoleUtility
