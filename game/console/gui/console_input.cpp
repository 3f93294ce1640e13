#include "game/console/gui/console_input.h"

#include <algorithm>
#include <utility>

namespace Core::DeveloperConsole::Scripts::Gui {

void ConsoleInput::Refresh() {
    _suggestions.clear();
    _isWholeName = false;
    if (_isClassic && text.empty()) return;

    const auto entries = m_backend.CommandsTrie().GetByPrefix(text);
    if (_currentSuggestionIndex >= std::ssize(entries)) _currentSuggestionIndex = 0;
    if (_isClassic) {
        for (const auto& entry : entries) _suggestions.push_back(entry.Value);
    } else {
        ListSegments(entries);
        if (!_suggestions.empty()) _currentSuggestion = _suggestions.front();
    }
    if (_currentSuggestionIndex >= 0 && _currentSuggestionIndex < std::ssize(_suggestions)) {
        _currentSuggestion = _suggestions[_currentSuggestionIndex];
    }
}

void ConsoleInput::ListSegments(const std::vector<Backend::TrieEntry<std::string>>& entries) {
    _isWholeName = !entries.empty() && entries.front().Value == text;  // a key is listed before those it begins
    if (_isWholeName) return;

    const std::size_t typedSegments = Backend::Split(text, '.').size();
    for (const auto& entry : entries) {
        const Backend::Tokens segments = Backend::Split(entry.Value, '.');
        std::string segment = segments[typedSegments - 1] + (segments.size() > typedSegments ? "." : "");
        if (std::ranges::find(_suggestions, segment) == _suggestions.end()) _suggestions.push_back(std::move(segment));
    }
}

bool ConsoleInput::Press(std::string_view key) {
    const bool isSuggestionSelected = _currentSuggestionIndex != -1;
    if (key == "Return") {
        isSuggestionSelected ? SubmitSuggestion() : Submit();
        return false;
    }
    if (key == "Tab") {
        Complete();
        return true;
    }
    if (key == "Down" && _currentCommandHistoryIndex == -1) {
        ++_currentSuggestionIndex;
        return false;
    }
    if (key == "Down" || (key == "Up" && !isSuggestionSelected)) {
        SetCmdHistoryItem(_currentCommandHistoryIndex + (key == "Up" ? 1 : -1));
        return true;
    }
    _currentSuggestionIndex = key == "Up" ? _currentSuggestionIndex - 1 : -1;
    _currentCommandHistoryIndex = -1;
    return false;
}

void ConsoleInput::Submit() {
    HandleInput(std::exchange(text, {}));
}

void ConsoleInput::SubmitSuggestion() {
    _currentSuggestionIndex = -1;
    text.clear();
    HandleInput(std::exchange(_currentSuggestion, {}));
}

void ConsoleInput::HandleInput(const std::string& line) {
    _onExecute();
    m_backend.ExecuteLine(line);
}

void ConsoleInput::Choose(const std::string& segment) {
    _currentSuggestion = segment;
    AutoComplete2();
}

void ConsoleInput::Complete() {
    if (!_isClassic) return AutoComplete2();
    if (_currentSuggestionIndex == -1) return AutoComplete();
    text = _currentSuggestion;
}

/// Completes the first word as far as the next point of the nearest name.
void ConsoleInput::AutoComplete() {
    const Backend::Tokens words = Backend::ConsoleBackend::CComParameterSplit(text);
    if (words.empty()) return;
    const std::string& name = m_backend.MasterDictionary().AutoCompleteLookup(words.front())->Name();
    const std::size_t point = name.find('.', words.front().size());
    std::string completion = point == std::string::npos ? name : name.substr(0, point + 1);
    if (!completion.ends_with('.') || completion.size() >= text.size()) text = std::move(completion);
}

/// Puts the current suggestion in place of the last segment.
void ConsoleInput::AutoComplete2() {
    const std::size_t point = text.rfind('.');
    const std::string group =
        point == std::string::npos ? "" : std::string(Backend::TrimEnd(std::string_view(text).substr(0, point))) + ".";
    text = group + std::exchange(_currentSuggestion, {});
}

void ConsoleInput::SetCmdHistoryItem(int index) {
    const std::vector<std::string>& history = m_backend.CommandHistory();
    const int count = static_cast<int>(history.size());
    _currentCommandHistoryIndex = std::clamp(index, -1, count - 1);
    if (_currentCommandHistoryIndex != -1) text = history[count - 1 - _currentCommandHistoryIndex];
}

}  // namespace Core::DeveloperConsole::Scripts::Gui
