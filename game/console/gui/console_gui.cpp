/*
 * Runs the sliding console panel in two passes that share its rectangle and flags. Update rebuilds
 * the rectangle, turns key requests into a toggle and moves the slide; OnGui then draws the output
 * and the input line from that rectangle and hands key presses to the input object. Lines arrive
 * through the backend's write event and are stored as entries whose heights are measured when
 * drawing first needs them. A request to close made while drawing waits in a flag for the next
 * Update.
 */
#include "game/console/gui/console_gui.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/app/input.h"
#include "engine/app/quoted.h"
#include "engine/app/screen.h"
#include "engine/storage/store.h"
#include "game/console/console_utility.h"
#include "game/core/prelude.h"
#include "game/core/store_keys.h"

namespace Core::DeveloperConsole::Scripts::Gui {
namespace {

constexpr int kDefaultFontSize = 30;
constexpr int kLargestFontSize = 200;
constexpr float kGap = 5;
/// How far above the screen the closed panel ends.
constexpr float kClosedMargin = 20;
// Taken off the width both when text is measured and when it is drawn, so that lines wrap alike in
// both.
constexpr float kScrollBarRoom = 10;
constexpr float kFieldHeight = 50;
constexpr float kDeleteButtonWidth = 90;
constexpr float kEnterButtonGap = 20;
/// The height of a segment's button, in heights of its text.
constexpr float kSegmentRowScale = 1.3f;
constexpr Color kUnselectedTint = Color::White().WithAlpha(0.5f);

Engine::Gui& Widgets() {
    return Service<Engine::Gui>();
}

float ScreenWidth() {
    return Service<Screen>().Size().x;
}

float ScreenHeight() {
    return Service<Screen>().Size().y;
}

struct PanelEvents {
    void OnApplicationEnd() { stateChanged.Clear(); }

    Event<bool> stateChanged;
};

const GuiStyle* FindCustomStyle(const Skin& skin, std::string_view name) {
    for (const auto& [styleName, style] : skin.customStyles) {
        if (styleName == name) return &style;
    }
    return nullptr;
}

const GuiStyle& CustomStyle(const Skin& skin, std::string_view name) {
    if (const GuiStyle* style = FindCustomStyle(skin, name)) return *style;
    throw std::invalid_argument(fmt::format("The console's skin lacks the custom style {}", Engine::Quoted(name)));
}

/// Keeps whatever was typed within what can be drawn.
int DrawableFontSize(float size) {
    if (!(size >= 1.0f)) return 1;  // below one, or not a number
    // The limit comes before the cast, since converting a float too large for an int is undefined;
    // 1000 gives 200.
    return static_cast<int>(std::min(size, static_cast<float>(kLargestFontSize)));
}

}  // namespace

std::string MsgData::Text() const {
    return count > 0 ? fmt::format("{}   x{}", msg, count) : msg;
}

Event<bool>& ConsoleGui::OnStateChanged() {
    return Service<PanelEvents>().stateChanged;
}

// Styles are looked up in this object's own copy of the skin, so `skin` must stay declared ahead
// of the style members.
ConsoleGui::ConsoleGui(Backend::ConsoleBackend& backend, const Options& options)
    : m_backend(backend),
      m_options(options),
      skin(options.skin),
      suggestionStyle(CustomStyle(skin, "suggestion")),
      suggestionActiveStyle(CustomStyle(skin, "suggestionActive")),
      img_box(CustomStyle(skin, "img_box").background),
      greycolorstr(ConsoleUtility::ToHex(options.colors.suggestionGreyed)),
      _input(backend, options.classicRegim, [this] { ScrollToBottom(); }) {
    if (const GuiStyle* style = FindCustomStyle(skin, "verticalScroll")) verticalScrollBarStyle = *style;
    backend.OnWriteLine.Add([this](const std::string& line) { OnWriteLine(line); });
    // Sets the height that ClosedPosition works from, so it comes before the panel is placed.
    SetSize(Service<Store>().GetInt(StoreKeys::kConsoleSize));
    console_currentPosition = console_targetPosition = ClosedPosition();
    SetFontSize(kDefaultFontSize);
    RegisterEntries();
}

void ConsoleGui::RegisterEntries() {
    m_backend.RegisterVariable<int>(std::bind_front(&ConsoleGui::SetFontSize, this), this, "console.fontSize", "");
    m_backend.RegisterVariable<float>(std::bind_front(&ConsoleGui::SetCommandButonScale, this), this,
                                      "console.btnScale", "");
    m_backend.RegisterVariable<int>(std::bind_front(&ConsoleGui::SetSize, this), this, "console.size", "Only 1,2,3");
    const auto clear = [this](const Backend::Tokens& /*tokens*/) { Clear(); };
    m_backend.RegisterCommand("console.clr", this, clear, "");
}

void ConsoleGui::SetSize(int size) {
    consoleSize = std::clamp(size, 1, 3);
    Service<Store>().SetInt(StoreKeys::kConsoleSize, size);
}

void ConsoleGui::SetFontSize(int size) {
    // Converted first, so that adding 5 to a huge size cannot overflow an int. A size of 30 gives
    // 35 for suggestions, 30 for output and buttons, and 42 for the input.
    const auto pixels = static_cast<float>(size);
    suggestionStyle.fontSize = suggestionActiveStyle.fontSize = DrawableFontSize(pixels + 5);
    skin.label.fontSize = skin.button.fontSize = DrawableFontSize(pixels);
    skin.textField.fontSize = DrawableFontSize(pixels * 1.4f);
}

void ConsoleGui::SetCommandButonScale(float scale) {
    // Multiplies the present size, so scales compound: 2 given twice takes 35 to 70, then 140.
    // SetFontSize sets the size afresh.
    suggestionStyle.fontSize = DrawableFontSize(static_cast<float>(suggestionStyle.fontSize) * scale);
}

void ConsoleGui::OnWriteLine(const std::string& line) {
    if (!msgHistory.empty() && msgHistory.back().msg == line) {
        ++msgHistory.back().count;
        // The text has gained or changed its count and may wrap differently, so DrawHistory must
        // measure it again.
        msgHistory.back().height = 0;
    } else {
        msgHistory.push_back({line});
    }
    ScrollToBottom();
}

void ConsoleGui::ScrollToBottom() {
    consoleScrollPosition = std::numeric_limits<float>::max();  // the scroll view clamps it, so nothing is measured
}

float ConsoleGui::ConsoleHeight() const {
    const float screenHeight = ScreenHeight();
    // On a screen 1080 high, sizes 1, 2 and 3 give 360, 540 and 810.
    if (consoleSize == 2) return screenHeight / 2;
    return consoleSize == 3 ? screenHeight * 0.75f : screenHeight / 3;
}

/// The output gives up whatever room the input line and its suggestions need to stay on the screen.
float ConsoleGui::PanelHeight() {
    // Both ends move with the panel, so their difference does not depend on where it is now. With
    // a screen of 1080, size 3, text 50 high and 300 of suggestions, line is 60 and the panel gets
    // 1080 - 60 - 300 - 5 = 715 instead of 810.
    const float line = InputFieldBottom().y - InputFieldTop() + kGap;
    return std::clamp(ScreenHeight() - line - SuggestionsHeight() - kGap, 0.0f, ConsoleHeight());
}

float ConsoleGui::ClosedPosition() const {
    return -(ConsoleHeight() + kClosedMargin);
}

void ConsoleGui::Update() {
    // The top goes back to 0, where an open panel rests; Slide overwrites it while the panel
    // moves. A closed panel takes its full height, which needs no text measured.
    rect_console = {0, 0, ScreenWidth(), m_consoleShown || drawConsole ? PanelHeight() : ConsoleHeight()};
    consoleWasOpened = false;
    InputToggleConsole = Service<InputState>().WasKeyPressed(m_options.ConsoleKey);
    if (InputToggleConsole || GUIToggleConsole) Toggle();
    if (m_lerpTime < m_options.TweenTime - Options::kSlideTolerance) Slide();
}

void ConsoleGui::Toggle() {
    // Clears both requests, so a key heard by the poll and by the field toggles once.
    InputToggleConsole = GUIToggleConsole = false;
    // Restarts the clock but not the position, so a panel reversed halfway turns back from where
    // it is.
    m_lerpTime = 0;
    m_consoleShown = consoleWasOpened = !m_consoleShown;
    console_targetPosition = m_consoleShown ? 0 : ClosedPosition();
    if (m_consoleShown) {
        _input.console_input.clear();
        ScrollToBottom();
    } else {
        Widgets().Focus("");
    }
    OnStateChanged()(m_consoleShown);
}

/// Each frame starts from where the panel is, so the slide eases out.
void ConsoleGui::Slide() {
    m_lerpTime = std::min(m_lerpTime + Time::DeltaTime(), m_options.TweenTime);
    // With a TweenTime of 0.4 and frames of 0.1 the factors are 0.25, 0.5, 0.75 and 1, so an
    // opening panel goes from -380 to -285, -142.5, about -35.6 and 0.
    console_currentPosition = Lerp(console_currentPosition, console_targetPosition, m_lerpTime / m_options.TweenTime);
    rect_console.y = console_currentPosition;
    drawConsole = std::abs(console_currentPosition - ClosedPosition()) > 1e-3f;
}

void ConsoleGui::OnGui() {
    // The second test ends drawing as soon as closing begins, though the slide still runs.
    if (!drawConsole || !m_consoleShown) return;
    DrawHistory();
    ControlInputField();
}

void ConsoleGui::DrawConsole() {
    if (m_consoleShown) DrawHistory();
}

float ConsoleGui::HeightOf(std::string_view text) const {
    return Widgets().MeasureHeight(text, skin.label, rect_console.width - kScrollBarRoom);
}

void ConsoleGui::MeasureOutput() {
    if (_measured.width != rect_console.width || _measured.fontSize != skin.label.fontSize) {
        // Also sets lines and height to 0, so the loop below measures the whole history anew.
        _measured = {rect_console.width, skin.label.fontSize};
        for (MsgData& entry : msgHistory) entry.height = 0;
    }
    const std::vector<std::string>& lines = m_backend.OutputHistory();
    // Measures what was added since the last call: with 100 lines known and 3 new, 3 measurements.
    // The total relies on lines being appended and not altered.
    for (; _measured.lines < lines.size(); ++_measured.lines) _measured.height += HeightOf(lines[_measured.lines]);
}

void ConsoleGui::DrawHistory() {
    MeasureOutput();
    Widgets().Box(rect_console, skin.scrollViewBackground);
    // Must run before the loop, which compares against the clamped scroll position; ScrollToBottom
    // leaves a huge value there.
    Widgets().BeginScrollView(rect_console, _measured.height, consoleScrollPosition);
    // The maximum puts short output at the panel's bottom edge instead of at its top.
    float y = std::max(rect_console.height, _measured.height);
    for (auto entry = msgHistory.rbegin(); entry != msgHistory.rend() && y > consoleScrollPosition; ++entry) {
        if (entry->height == 0) entry->height = HeightOf(entry->Text());
        y -= entry->height;
        // The loop climbs from the newest entry. For a view 300 high scrolled to 200, entries
        // whose y is 500 or more are passed over, and the loop ends once y is 200 or less.
        if (y >= consoleScrollPosition + rect_console.height) continue;
        Widgets().Box({0, y, rect_console.width, entry->height}, img_box);
        Widgets().Label({0, y, rect_console.width - kScrollBarRoom, entry->height}, entry->Text(), skin.label);
    }
    Widgets().EndScrollView();
}

/// The field's own way of hearing the console key, for a pass that no update came before.
bool ConsoleGui::TakeConsoleKey() {
    const auto isConsoleKey = [this](const KeyEvent& event) { return event.down && event.key == m_options.ConsoleKey; };
    const std::span<const KeyEvent> events = Service<InputState>().KeyEvents();
    // The press that opened the console is still among this frame's events and must not close it.
    if (consoleWasOpened || std::none_of(events.begin(), events.end(), isConsoleKey)) return false;
    Widgets().Focus("");
    GUIToggleConsole = true;
    return true;
}

void ConsoleGui::ControlInputField() {
    if (TakeConsoleKey()) return;
    DrawInputField();  // first, so that a Return finds the text that was typed in the same frame
    _input.Refresh();
    if (const std::string_view key = Widgets().PressedKey(); !key.empty() && Widgets().HasFocus(INPUT_FIELD_NAME)) {
        _input.Press(key);
        _input.Refresh();
    }
    m_options.classicRegim ? DrawAutoCompleteSuggestions() : DrawGroupCommand();
    // Last, so that the key which opened the console is not typed into it.
    if (consoleWasOpened) Widgets().Focus(INPUT_FIELD_NAME);
}

float ConsoleGui::InputFieldTop() const {
    return rect_console.Max().y + kGap;
}

Vector2 ConsoleGui::InputFieldBottom() const {
    return {kGap, InputFieldTop() + Widgets().Measure(_input.console_input, skin.textField).y + kGap};
}

Rect ConsoleGui::CaretPosition() const {
    return Rect::At(InputFieldBottom() + Vector2{Widgets().Measure(_input.console_input, skin.textField).x, 0}, {});
}

void ConsoleGui::DrawInputField() {
    // The line lies on the panel's background, which covers whatever is behind it.
    const float top = rect_console.Max().y;
    Widgets().Box({0, top, ScreenWidth(), InputFieldBottom().y - top}, skin.scrollViewBackground);
    // On a screen 1920 wide the room is 1810: the field runs from 5 to 1815 and DEL begins at
    // 1820. Longer text widens the field past that.
    const float room = ScreenWidth() - kDeleteButtonWidth - 4 * kGap;
    const float textWidth = Widgets().Measure(_input.console_input, skin.textField).x;
    const Rect field{kGap, InputFieldTop(), textWidth > room ? textWidth + 2 * kGap : room, kFieldHeight};
    if (_input.TakeCaretRequest()) Widgets().MoveCaretToEnd();
    Widgets().TextField(INPUT_FIELD_NAME, field, _input.console_input, skin.textField);
}

void ConsoleGui::DrawAutoCompleteSuggestions() {
    const Vector2 anchor = InputFieldBottom();
    int index = 0;
    for (const std::string& name : _input.Suggestions()) {
        sb = ConsoleUtility::WrapInColor(greycolorstr, _input.console_input);
        // Appends the part of the name not yet typed: after "con" in grey comes "sole.clr". The
        // call throws if the name is shorter than the input, so each suggestion must be at least
        // as long.
        sb.append(name, _input.console_input.size());
        const Vector2 size = Widgets().Measure(sb, suggestionStyle);
        const Rect row = Rect::At({anchor.x, anchor.y + static_cast<float>(index) * size.y}, size);
        const bool isSelected = index++ == _input.SelectedSuggestion();
        Widgets().Label(row, isSelected ? name : sb, isSelected ? suggestionActiveStyle : suggestionStyle);

        const auto entry = m_backend.MasterDictionary().find(name);
        if (entry == m_backend.MasterDictionary().end() || entry->second->Description().empty()) continue;
        const std::string& description = entry->second->Description();
        Widgets().Label(Rect::At({row.Max().x + kGap, row.y}, Widgets().Measure(description, suggestionStyle)),
                        description, suggestionStyle, isSelected ? Color::White() : kUnselectedTint);
    }
}

float ConsoleGui::SuggestionsHeight() {
    if (m_options.classicRegim) {
        float height = 0;
        for (const std::string& name : _input.Suggestions()) height += Widgets().Measure(name, suggestionStyle).y;
        return height;
    }
    LayOutButtons();
    return _buttons.empty() ? 0 : _buttons.back().Max().y - InputFieldBottom().y;
}

void ConsoleGui::LayOutButtons() {
    _buttons.clear();
    const Vector2 anchor = InputFieldBottom();
    if (_input.IsWholeName()) {
        const float side = Widgets().Measure("ENTER", suggestionStyle).x;
        _buttons.push_back({anchor.x, anchor.y + kEnterButtonGap, side, side});
        return;
    }
    // In rows across the screen, as many to a row as fit.
    Vector2 pen = anchor;
    for (const std::string& segment : _input.Suggestions()) {
        const Vector2 size = Widgets().Measure(segment, suggestionStyle);
        const Vector2 button{size.x, size.y * kSegmentRowScale};
        // The first test keeps a button wider than the screen on its row instead of leaving an
        // empty one. On a screen 1920 wide, a button of 200 at 1750 would reach 1950, past 1915,
        // and starts the next row at 5.
        if (pen.x > anchor.x && pen.x + button.x > ScreenWidth() - kGap) pen = {anchor.x, pen.y + button.y + kGap};
        _buttons.push_back(Rect::At(pen, button));
        pen.x += button.x + kGap;
    }
}

void ConsoleGui::DrawGroupCommand() {
    const Rect deleteButton{ScreenWidth() - kDeleteButtonWidth - 2 * kGap, InputFieldTop(), kDeleteButtonWidth,
                            kFieldHeight};
    if (Widgets().Button(deleteButton, "DEL", skin.button)) _input.console_input.clear();

    LayOutButtons();
    if (_input.IsWholeName()) {
        if (Widgets().Button(_buttons.front(), "ENTER", skin.button)) _input.Submit();
        return;
    }
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        const std::string& segment = _input.Suggestions()[index];
        // Compares by value across signedness, so a negative selection matches no button.
        if (std::cmp_equal(index, _input.SelectedSuggestion())) {
            Widgets().Label(_buttons[index], segment, suggestionActiveStyle);
        } else if (Widgets().Button(_buttons[index], segment, skin.button)) {
            _input.Choose(segment);
        }
    }
}

}  // namespace Core::DeveloperConsole::Scripts::Gui
