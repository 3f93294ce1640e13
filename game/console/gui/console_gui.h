#pragma once

#include <string>
#include <vector>

#include "game/console/backend/console_backend.h"
#include "game/console/console_options.h"
#include "game/console/gui/console_input.h"

namespace Core::DeveloperConsole::Scripts::Gui {

/// One entry of the output.
struct MsgData {
    std::string Text() const;

    std::string msg;
    /// How many more times the same line came directly after it.
    int count = 0;
    /// In pixels; 0 until it is measured.
    float height = 0;
};

/// The panel that slides down over the game: the output, and under it the input line with its suggestions.
/// Positions are pixels from the top left. Nothing is measured or drawn while it is closed.
class ConsoleGui {
public:
    using Options = Gui::Options;

    static constexpr const char* INPUT_FIELD_NAME = "ifield";

    /// Throws when the skin lacks one of the custom styles. The backend must outlive it, and be silent after it.
    ConsoleGui(Backend::ConsoleBackend& backend, const Options& options);
    ConsoleGui(const ConsoleGui&) = delete;
    ConsoleGui& operator=(const ConsoleGui&) = delete;

    /// Hears the console key and slides.
    void Update();
    /// Whatever a typed line throws leaves through here.
    void OnGui();

    bool IsShown() const { return m_consoleShown; }
    Engine::Rect PanelRect() const { return _panel; }
    const std::string& InputText() const { return _input.text; }
    const std::vector<MsgData>& Messages() const { return _msgHistory; }
    /// How far the output is scrolled down.
    float ScrollOffset() const { return _consoleScrollPosition; }

    /// An empty rectangle under the end of the input, from which a hint could hang.
    Engine::Rect CaretPosition() const;
    static Engine::Rect RectWithPadding(Engine::Rect rect, float padding) {
        return {rect.x + padding, rect.y + padding, rect.width - 2 * padding, rect.height - 2 * padding};
    }
    /// Carries a value from the range `from1`..`to1` to `from2`..`to2`, unclamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    Engine::Event<bool> OnStateChanged;

private:
    void RegisterEntries();
    void SetSize(int size);
    void SetFontSize(int size);
    void SetCommandButonScale(float scale);
    void Clear() { _msgHistory.clear(); }
    void OnWriteLine(const std::string& line);

    float ConsoleHeight() const;
    float ClosedPosition() const;
    void Toggle();
    void Slide();
    void ScrollToBottom();

    void MeasureOutput();
    float HeightOf(std::string_view text) const;
    void DrawHistory();
    void ControlInputField();
    void DrawInputField();
    float InputFieldTop() const;
    /// Where the suggestions begin.
    Engine::Vector2 InputFieldBottom() const;
    void DrawAutoCompleteSuggestions();
    void DrawGroupCommand();

    Backend::ConsoleBackend& m_backend;
    Options m_options;
    Skin _skin;
    Engine::GuiStyle _suggestionStyle;
    Engine::GuiStyle _suggestionActiveStyle;
    Engine::Color _entryBackground;
    std::string _greyColorTag;
    ConsoleInput _input;

    /// Open or opening.
    bool m_consoleShown = false;
    /// The panel is off its closed position.
    bool _drawConsole = false;
    /// True in the frame in which it opened.
    bool _consoleWasOpened = false;
    int _consoleSize = 1;
    float m_lerpTime = 0;
    float _targetPosition = 0;
    float _currentPosition = 0;
    Engine::Rect _panel;

    std::vector<MsgData> _msgHistory;
    float _consoleScrollPosition = 0;
    /// The height of the backend's first `lines` lines, which holds while the width and the font size do.
    struct Measured {
        float width = 0;
        int fontSize = 0;
        std::size_t lines = 0;
        float height = 0;
    } _measured;
};

}  // namespace Core::DeveloperConsole::Scripts::Gui
