#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "game/console/backend/command.h"

/// Helpers for whoever writes to the console.
namespace Core::DeveloperConsole::Scripts::ConsoleUtility {

/// The tag that opens this colour, without its alpha.
std::string ToHex(Engine::Color color);
/// `color` is an opening tag.
std::string WrapInColor(std::string_view color, std::string_view value);
/// Also tells the length of the result, tags included.
std::string WrapInColor(std::string_view color, std::string_view value, std::size_t& length);
/// Puts a text of several lines on one.
std::string DeNewLine(std::string_view message);

void Print(const std::string& line);
void Print(const auto& object) {
    Print(fmt::format("{}", object));
}
void RegisterCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                     Backend::Command::Callback callback);

/// A table's cell: its text is cut or padded to `size` characters.
struct Cell {
    std::string_view text;
    std::size_t size;
};

void PrintTableRow(std::initializer_list<std::string_view> texts, std::size_t columnSize);
void PrintTableRowIndividualSize(const std::vector<Cell>& cells);
void PrintTableTitles(std::initializer_list<std::string_view> titles, std::size_t columnSize);
void PrintTableTitlesIndividualSize(const std::vector<Cell>& titles);

}  // namespace Core::DeveloperConsole::Scripts::ConsoleUtility
