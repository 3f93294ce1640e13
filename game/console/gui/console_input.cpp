/*
 * Edits a console line by key names and keeps the suggestions and the walk through earlier lines
 * in step with it. Press moves one of two indices, into the suggestions or into the history, and
 * at most one of them is other than -1. Refresh turns the text and the index into
 * currentSuggestion, which Return and Tab may then use, so it has to run after a change and before
 * the next key. Lines that run go through Execute to the backend.
 */
#include "game/console/gui/console_input.h"

#include <algorithm>
#include <utility>

namespace Core::DeveloperConsole::Scripts::Gui {

void ConsoleInput::Refresh() {
    _suggestions.clear();
    _isWholeName = false;
    // Only classic mode stops at an empty text; group mode goes on, to offer first segments.
    if (_isClassic && console_input.empty()) return;

    std::vector<std::string> names;
    for (const auto& entry : m_backend.CommandsTrie().GetByPrefix(console_input)) names.push_back(entry.Value);
    // Down only adds one, so the wrap happens here: with three names, index 2 becomes 3 and then
    // 0. The -1 of no selection passes untouched, even without names.
    if (currentSuggestionIndex >= std::ssize(names)) currentSuggestionIndex = 0;
    if (_isClassic) {
        _suggestions = std::move(names);
    } else {
        ListSegments(names);
        // In group mode Tab takes the first segment even when none is selected; a valid index
        // overrides it below.
        if (!_suggestions.empty()) currentSuggestion = _suggestions.front();
    }
    if (currentSuggestionIndex >= 0 && currentSuggestionIndex < std::ssize(_suggestions)) {
        currentSuggestion = _suggestions[currentSuggestionIndex];
    }
}

void ConsoleInput::ListSegments(const std::vector<std::string>& names) {
    _isWholeName = !names.empty() && names.front() == console_input;  // a key is listed before those it begins
    if (_isWholeName) return;

    const std::size_t typedSegments = Backend::Split(console_input, '.').size();
    for (const std::string& name : names) {
        const Backend::Tokens segments = Backend::Split(name, '.');
        // With "audio.vo" typed, two segments count, so "audio.volume.max" offers its second,
        // "volume.", with a point because more follows. Names that share a segment offer it once.
        std::string segment = segments[typedSegments - 1] + (segments.size() > typedSegments ? "." : "");
        if (std::find(_suggestions.begin(), _suggestions.end(), segment) == _suggestions.end())
            _suggestions.push_back(std::move(segment));
    }
}

void ConsoleInput::Press(std::string_view key) {
    const bool isSuggestionSelected = currentSuggestionIndex != -1;
    if (key == "Return") return isSuggestionSelected ? SubmitSuggestion() : Submit();
    if (key == "Tab") return Complete();
    if (key == "Down" && currentCommandHistoryIndex == -1) {
        ++currentSuggestionIndex;
    } else if (key == "Down" || (key == "Up" && !isSuggestionSelected)) {
        SetCmdHistoryItem(currentCommandHistoryIndex + (key == "Up" ? 1 : -1));
    } else {
        // Up from the first suggestion goes from 0 to -1, so that the next Up enters the history.
        // Other keys end both walks.
        currentSuggestionIndex = key == "Up" ? currentSuggestionIndex - 1 : -1;
        currentCommandHistoryIndex = -1;
    }
}

void ConsoleInput::Submit() {
    Execute(std::exchange(console_input, {}));
}

void ConsoleInput::SubmitSuggestion() {
    // The selection and the text are cleared before the command runs, so a throw leaves neither
    // behind.
    currentSuggestionIndex = -1;
    console_input.clear();
    Execute(std::exchange(currentSuggestion, {}));
}

void ConsoleInput::Execute(const std::string& line) {
    _onExecute();
    m_backend.ExecuteLine(line);
}

void ConsoleInput::Choose(const std::string& segment) {
    currentSuggestion = segment;
    AutoComplete2();
}

void ConsoleInput::Complete() {
    moveCursorToEnd = true;
    if (!_isClassic) return AutoComplete2();
    if (currentSuggestionIndex == -1) return AutoComplete();
    console_input = currentSuggestion;
}

/// Completes the first word as far as the next point of the nearest name.
void ConsoleInput::AutoComplete() {
    const Backend::Tokens words = Backend::ConsoleBackend::CComParameterSplit(console_input);
    if (words.empty()) return;
    const std::string& name = m_backend.MasterDictionary().AutoCompleteLookup(words.front())->Name();
    // The search starts behind the typed part: "au" grows to "audio.", and "audio." then to
    // "audio.volume".
    const std::size_t point = name.find('.', words.front().size());
    std::string completion = point == std::string::npos ? name : name.substr(0, point + 1);
    // A group is taken only if it is no shorter than the whole text, arguments included; a full
    // name is taken at any length.
    if (!completion.ends_with('.') || completion.size() >= console_input.size()) console_input = std::move(completion);
}

/// Puts the current suggestion in place of the last segment.
void ConsoleInput::AutoComplete2() {
    const std::size_t point = console_input.rfind('.');
    const std::string group =
        point == std::string::npos
            ? ""
            : std::string(Backend::TrimEnd(std::string_view(console_input).substr(0, point))) + ".";
    console_input = group + std::exchange(currentSuggestion, {});
    moveCursorToEnd = true;
}

void ConsoleInput::SetCmdHistoryItem(int index) {
    const std::vector<std::string>& history = m_backend.CommandHistory();
    const int count = static_cast<int>(history.size());
    // With three lines, index 0 reads history[2] and index 2 reads history[0]. An empty history
    // clamps to -1, which leaves the text alone.
    currentCommandHistoryIndex = std::clamp(index, -1, count - 1);
    if (currentCommandHistoryIndex != -1) console_input = history[count - 1 - currentCommandHistoryIndex];
    moveCursorToEnd = true;
}

}  // namespace Core::DeveloperConsole::Scripts::Gui
