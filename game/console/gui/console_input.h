#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/console/backend/console_backend.h"

namespace Core::DeveloperConsole::Scripts::Gui {

/// The line being typed, with its suggestions and the walk through earlier lines. It draws nothing.
class ConsoleInput {
public:
    /// `onExecute` is called for every line that is handed to the backend.
    ConsoleInput(Backend::ConsoleBackend& backend, bool isClassic, std::function<void()> onExecute)
        : m_backend(backend), _isClassic(isClassic), _onExecute(std::move(onExecute)) {}

    /// Brings the suggestions and the selection up to date with the text.
    void Refresh();
    /// Answers a key, by its name.
    void Press(std::string_view key);
    /// Runs the text and empties it, even if that throws.
    void Submit();
    /// Takes a segment that was offered in group mode.
    void Choose(const std::string& segment);

    /// True once after a key or a choice that wants the caret at the end of the line.
    bool TakeCaretRequest() { return std::exchange(moveCursorToEnd, false); }

    /// Whole names in classic mode; in group mode, the segments that can follow, a group's with its point.
    const std::vector<std::string>& Suggestions() const { return _suggestions; }
    /// -1 for none.
    int SelectedSuggestion() const { return currentSuggestionIndex; }
    /// In group mode, whether the text is a whole name, which then has no suggestions.
    bool IsWholeName() const { return _isWholeName; }

    std::string console_input;

private:
    void ListSegments(const std::vector<std::string>& names);
    void Execute(const std::string& line);
    void SubmitSuggestion();
    void Complete();
    void AutoComplete();
    void AutoComplete2();
    void SetCmdHistoryItem(int index);

    Backend::ConsoleBackend& m_backend;
    bool _isClassic;
    std::function<void()> _onExecute;

    std::vector<std::string> _suggestions;
    bool _isWholeName = false;
    bool moveCursorToEnd = false;
    int currentSuggestionIndex = -1;
    std::string currentSuggestion;
    /// 0 is the newest line, and -1 none.
    int currentCommandHistoryIndex = -1;
};

}  // namespace Core::DeveloperConsole::Scripts::Gui
