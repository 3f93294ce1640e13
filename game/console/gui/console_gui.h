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

    /// Raised with true when a panel begins to open, and with false when it begins to close.
    static Engine::Event<bool>& OnStateChanged();

    /// Throws when the skin lacks one of the custom styles. The backend must outlive it, and be silent after it.
    ConsoleGui(Backend::ConsoleBackend& backend, const Options& options);
    ConsoleGui(const ConsoleGui&) = delete;
    ConsoleGui& operator=(const ConsoleGui&) = delete;

    /// Hears the console key and slides.
    void Update();
    /// Whatever a typed line throws leaves through here.
    void OnGui();
    /// Draws the output alone, while the panel is shown.
    void DrawConsole();
    void HandleInput(const std::string& text) { m_backend.ExecuteLine(text); }
    void ScrollToBottom();

    bool IsShown() const { return m_consoleShown; }
    Engine::Rect PanelRect() const { return rect_console; }
    const std::string& InputText() const { return _input.console_input; }
    const std::vector<MsgData>& Messages() const { return msgHistory; }
    /// In group mode, where the buttons under the input line were last laid out: one for each suggestion, or ENTER
    /// alone under a whole name.
    const std::vector<Engine::Rect>& Buttons() const { return _buttons; }
    /// How far the output is scrolled down.
    float ScrollOffset() const { return consoleScrollPosition; }

    /// The top of the panel when it is wholly off the screen.
    float ClosedPosition() const;
    /// An empty rectangle under the end of the input, from which a hint could hang.
    Engine::Rect CaretPosition() const;
    static Engine::Rect RectWithPadding(Engine::Rect rect, float padding) {
        return {rect.x + padding, rect.y + padding, rect.width - 2 * padding, rect.height - 2 * padding};
    }
    /// Carries a value from the range `from1`..`to1` to `from2`..`to2`, unclamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

private:
    void RegisterEntries();
    void SetSize(int size);
    void SetFontSize(int size);
    void SetCommandButonScale(float scale);
    void Clear() { msgHistory.clear(); }
    void OnWriteLine(const std::string& line);

    float ConsoleHeight() const;
    float PanelHeight();
    void Toggle();
    void Slide();

    void MeasureOutput();
    float HeightOf(std::string_view text) const;
    void DrawHistory();
    bool TakeConsoleKey();
    void ControlInputField();
    void DrawInputField();
    float InputFieldTop() const;
    /// Where the suggestions begin.
    Engine::Vector2 InputFieldBottom() const;
    /// How far under the input line the suggestions reach.
    float SuggestionsHeight();
    void LayOutButtons();
    void DrawAutoCompleteSuggestions();
    void DrawGroupCommand();

    Backend::ConsoleBackend& m_backend;
    Options m_options;
    Skin skin;
    Engine::GuiStyle suggestionStyle;
    Engine::GuiStyle suggestionActiveStyle;
    /// Kept from the skin; the scroll view draws a bar of its own.
    Engine::GuiStyle verticalScrollBarStyle;
    /// What lies behind each entry of the output.
    Engine::Color img_box;
    /// Builds the text of a suggestion.
    std::string sb;
    std::string greycolorstr;
    ConsoleInput _input;

    /// Open or opening.
    bool m_consoleShown = false;
    /// The panel is off its closed position.
    bool drawConsole = false;
    /// True in the frame in which it opened.
    bool consoleWasOpened = false;
    // Requests to open or close, from the polled key and from the input field.
    bool InputToggleConsole = false;
    bool GUIToggleConsole = false;
    int consoleSize = 1;
    float m_lerpTime = 0;
    float console_targetPosition = 0;
    float console_currentPosition = 0;
    Engine::Rect rect_console;
    std::vector<Engine::Rect> _buttons;

    std::vector<MsgData> msgHistory;
    float consoleScrollPosition = 0;
    /// Not read.
    Engine::Vector2 scrollPosition;
    /// The height of the backend's first `lines` lines, which holds while the width and the font size do.
    struct Measured {
        float width = 0;
        int fontSize = 0;
        std::size_t lines = 0;
        float height = 0;
    } _measured;
};

}  // namespace Core::DeveloperConsole::Scripts::Gui
