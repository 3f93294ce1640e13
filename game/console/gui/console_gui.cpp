#include "game/console/gui/console_gui.h"

#include <limits>

#include "engine/app/input.h"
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

const GuiStyle& CustomStyle(const Skin& skin, std::string_view name) {
    for (const auto& [styleName, style] : skin.customStyles) {
        if (styleName == name) return style;
    }
    throw std::invalid_argument(fmt::format("The console's skin lacks the custom style \"{}\"", name));
}

/// Keeps whatever was typed within what can be drawn.
int DrawableFontSize(float size) {
    return static_cast<int>(std::clamp(size, 1.0f, static_cast<float>(kLargestFontSize)));
}

}  // namespace

std::string MsgData::Text() const {
    return count > 0 ? fmt::format("{}   x{}", msg, count) : msg;
}

ConsoleGui::ConsoleGui(Backend::ConsoleBackend& backend, const Options& options)
    : m_backend(backend),
      m_options(options),
      _skin(options.skin),
      _suggestionStyle(CustomStyle(_skin, "suggestion")),
      _suggestionActiveStyle(CustomStyle(_skin, "suggestionActive")),
      _entryBackground(CustomStyle(_skin, "img_box").background),
      _greyColorTag(ConsoleUtility::ToHex(options.colors.suggestionGreyed)),
      _input(backend, options.classicRegim, [this] { ScrollToBottom(); }) {
    backend.OnWriteLine.Add([this](const std::string& line) { OnWriteLine(line); });
    SetSize(Service<Store>().GetInt(StoreKeys::kConsoleSize));
    _currentPosition = _targetPosition = ClosedPosition();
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
    _consoleSize = std::clamp(size, 1, 3);
    Service<Store>().SetInt(StoreKeys::kConsoleSize, size);
}

void ConsoleGui::SetFontSize(int size) {
    const auto pixels = static_cast<float>(size);
    _suggestionStyle.fontSize = _suggestionActiveStyle.fontSize = DrawableFontSize(pixels + 5);
    _skin.label.fontSize = _skin.button.fontSize = DrawableFontSize(pixels);
    _skin.textField.fontSize = DrawableFontSize(pixels * 1.4f);
}

void ConsoleGui::SetCommandButonScale(float scale) {
    _suggestionStyle.fontSize = DrawableFontSize(static_cast<float>(_suggestionStyle.fontSize) * scale);
}

void ConsoleGui::OnWriteLine(const std::string& line) {
    if (!_msgHistory.empty() && _msgHistory.back().msg == line) {
        ++_msgHistory.back().count;
        _msgHistory.back().height = 0;
    } else {
        _msgHistory.push_back({line});
    }
    ScrollToBottom();
}

void ConsoleGui::ScrollToBottom() {
    _consoleScrollPosition = std::numeric_limits<float>::max();  // the scroll view clamps it, so nothing is measured
}

float ConsoleGui::ConsoleHeight() const {
    const float screenHeight = Service<Screen>().Size().y;
    if (_consoleSize == 2) return screenHeight / 2;
    return _consoleSize == 3 ? screenHeight * 0.75f : screenHeight / 3;
}

float ConsoleGui::ClosedPosition() const {
    return -(ConsoleHeight() + kClosedMargin);
}

void ConsoleGui::Update() {
    _panel = {0, 0, ScreenWidth(), ConsoleHeight()};
    _consoleWasOpened = false;
    if (Service<InputState>().WasKeyPressed(m_options.ConsoleKey)) Toggle();
    if (m_lerpTime < m_options.TweenTime - Options::kSlideTolerance) Slide();
}

void ConsoleGui::Toggle() {
    m_lerpTime = 0;
    m_consoleShown = _consoleWasOpened = !m_consoleShown;
    _targetPosition = m_consoleShown ? 0 : ClosedPosition();
    if (m_consoleShown) {
        _input.text.clear();
        ScrollToBottom();
    } else {
        Widgets().Focus("");
    }
    OnStateChanged(m_consoleShown);
}

/// Each frame starts from where the panel is, so the slide eases out.
void ConsoleGui::Slide() {
    m_lerpTime = std::min(m_lerpTime + Time::DeltaTime(), m_options.TweenTime);
    _currentPosition = Lerp(_currentPosition, _targetPosition, m_lerpTime / m_options.TweenTime);
    _panel.y = _currentPosition;
    _drawConsole = std::abs(_currentPosition - ClosedPosition()) > 1e-3f;
}

void ConsoleGui::OnGui() {
    if (!_drawConsole || !m_consoleShown) return;
    DrawHistory();
    ControlInputField();
}

float ConsoleGui::HeightOf(std::string_view text) const {
    return Widgets().MeasureHeight(text, _skin.label, _panel.width - kScrollBarRoom);
}

void ConsoleGui::MeasureOutput() {
    if (_measured.width != _panel.width || _measured.fontSize != _skin.label.fontSize) {
        _measured = {_panel.width, _skin.label.fontSize};
        for (MsgData& entry : _msgHistory) entry.height = 0;
    }
    const std::vector<std::string>& lines = m_backend.OutputHistory();
    for (; _measured.lines < lines.size(); ++_measured.lines) _measured.height += HeightOf(lines[_measured.lines]);
}

void ConsoleGui::DrawHistory() {
    MeasureOutput();
    Widgets().Box(_panel, _skin.scrollViewBackground);
    Widgets().BeginScrollView(_panel, _measured.height, _consoleScrollPosition);
    float y = std::max(_panel.height, _measured.height);
    for (auto entry = _msgHistory.rbegin(); entry != _msgHistory.rend() && y > _consoleScrollPosition; ++entry) {
        if (entry->height == 0) entry->height = HeightOf(entry->Text());
        y -= entry->height;
        if (y >= _consoleScrollPosition + _panel.height) continue;
        Widgets().Box({0, y, _panel.width, entry->height}, _entryBackground);
        Widgets().Label({0, y, _panel.width - kScrollBarRoom, entry->height}, entry->Text(), _skin.label);
    }
    Widgets().EndScrollView();
}

void ConsoleGui::ControlInputField() {
    DrawInputField();  // first, so that a Return finds the text that was typed in the same frame
    _input.Refresh();
    for (const KeyEvent& event : Service<InputState>().KeyEvents()) {
        if (!event.down || !Widgets().HasFocus(INPUT_FIELD_NAME)) continue;
        if (_input.Press(event.key)) Widgets().MoveCaretToEnd();
        _input.Refresh();
    }
    m_options.classicRegim ? DrawAutoCompleteSuggestions() : DrawGroupCommand();
    // Last, so that the key which opened the console is not typed into it.
    if (_consoleWasOpened) Widgets().Focus(INPUT_FIELD_NAME);
}

float ConsoleGui::InputFieldTop() const {
    return _panel.Max().y + kGap;
}

Vector2 ConsoleGui::InputFieldBottom() const {
    return {kGap, InputFieldTop() + Widgets().Measure(_input.text, _skin.textField).y + kGap};
}

Rect ConsoleGui::CaretPosition() const {
    return Rect::At(InputFieldBottom() + Vector2{Widgets().Measure(_input.text, _skin.textField).x, 0}, {});
}

void ConsoleGui::DrawInputField() {
    const float room = ScreenWidth() - kDeleteButtonWidth - 4 * kGap;
    const float textWidth = Widgets().Measure(_input.text, _skin.textField).x;
    const Rect field{kGap, InputFieldTop(), textWidth > room ? textWidth + 2 * kGap : room, kFieldHeight};
    Widgets().TextField(INPUT_FIELD_NAME, field, _input.text, _skin.textField);
}

void ConsoleGui::DrawAutoCompleteSuggestions() {
    const Vector2 anchor = InputFieldBottom();
    int index = 0;
    for (const std::string& name : _input.Suggestions()) {
        const std::string text =
            ConsoleUtility::WrapInColor(_greyColorTag, _input.text) + name.substr(_input.text.size());
        const Vector2 size = Widgets().Measure(text, _suggestionStyle);
        const Rect row = Rect::At({anchor.x, anchor.y + static_cast<float>(index) * size.y}, size);
        const bool isSelected = index++ == _input.SelectedSuggestion();
        Widgets().Label(row, isSelected ? name : text, isSelected ? _suggestionActiveStyle : _suggestionStyle);

        const auto entry = m_backend.MasterDictionary().find(name);
        if (entry == m_backend.MasterDictionary().end() || entry->second->Description().empty()) continue;
        const std::string& description = entry->second->Description();
        Widgets().Label(Rect::At({row.Max().x + kGap, row.y}, Widgets().Measure(description, _suggestionStyle)),
                        description, _suggestionStyle, isSelected ? Color::White() : kUnselectedTint);
    }
}

void ConsoleGui::DrawGroupCommand() {
    const Rect deleteButton{ScreenWidth() - kDeleteButtonWidth - 2 * kGap, InputFieldTop(), kDeleteButtonWidth,
                            kFieldHeight};
    if (Widgets().Button(deleteButton, "DEL", _skin.button)) _input.text.clear();

    const Vector2 anchor = InputFieldBottom();
    if (_input.IsWholeName()) {
        const float side = Widgets().Measure("ENTER", _suggestionStyle).x;
        if (Widgets().Button({anchor.x, anchor.y + kEnterButtonGap, side, side}, "ENTER", _skin.button))
            _input.Submit();
        return;
    }

    int index = 0;
    for (const std::string& segment : _input.Suggestions()) {
        const Vector2 size = Widgets().Measure(segment, _suggestionStyle);
        const float height = size.y * kSegmentRowScale;
        const Rect row{anchor.x, anchor.y + static_cast<float>(index) * height, size.x, height};
        if (index++ == _input.SelectedSuggestion()) {
            Widgets().Label(row, segment, _suggestionActiveStyle);
        } else if (Widgets().Button(row, segment, _skin.button)) {
            _input.Choose(segment);
        }
    }
}

}  // namespace Core::DeveloperConsole::Scripts::Gui
