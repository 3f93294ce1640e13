/*
 * Draws and drives the developer widgets through Dear ImGui, inside one window the size of the
 * screen. The first widget of a pass makes BeginPass feed the input and open that window; EndPass
 * closes it and keeps the draw data. Boxes and labels are painted straight into the window's draw
 * list, while buttons, text fields and scroll views also use the library's items to notice
 * presses. Key presses go from QueueStrokes into a queue, from which FeedInput takes at most one a
 * pass for the focused field.
 */
#include "engine/ui/immediate/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/app/service.h"
#include "engine/app/time.h"
#include "engine/content/fields.h"
#include "engine/render/picture.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {
namespace {

constexpr float kBakedFontSize = 40;
/// Latin, Cyrillic, dashes and quotation marks, the numero sign and the replacement character.
constexpr std::array<ImWchar, 11> kGlyphRanges{0x20,   0x17F,  0x400,  0x45F,  0x2010, 0x2026,
                                               0x2116, 0x2116, 0xFFFD, 0xFFFD, 0};
constexpr float kPixelsPerWheelNotch = 90;
constexpr float kScrollBarWidth = 8;
constexpr Color kScrollBarColor{1, 1, 1, 0.4f};
constexpr Color kHeldTint{0.7f, 0.7f, 0.7f};
/// How many bytes a line can grow in one frame beyond what was typed.
constexpr std::size_t kSpareBytes = 256;

// The constructor maps each key to its own number, so KeysDown can be indexed by ImGuiKey. Keys
// left out, such as Return, stay unmapped and the library does not react to them. A serves Ctrl+A,
// which selects all.
constexpr std::array<std::pair<ImGuiKey, std::string_view>, 7> kEditingKeys{{
    {ImGuiKey_LeftArrow, "Left"},
    {ImGuiKey_RightArrow, "Right"},
    {ImGuiKey_Home, "Home"},
    {ImGuiKey_End, "End"},
    {ImGuiKey_Backspace, "Backspace"},
    {ImGuiKey_Delete, "Delete"},
    {ImGuiKey_A, "A"},
}};

ImVec2 ToImGui(Vector2 vector) {
    return {vector.x, vector.y};
}

ImU32 ToImGui(Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

// Codes above the library's limit become its invalid code point. With a 16-bit ImWchar a bare cast
// would turn 0x1F600 into 0xF600, a different character.
ImWchar ToImGui(char32_t code) {
    return static_cast<ImWchar>(code <= IM_UNICODE_CODEPOINT_MAX ? code : IM_UNICODE_CODEPOINT_INVALID);
}

const ImFont& ConsoleFont() {
    return *ImGui::GetIO().Fonts->Fonts[0];
}

float LineHeight(const GuiStyle& style) {
    return static_cast<float>(std::max(style.fontSize, 1));
}

// Advances are scaled from the baked size to the style's: 0.75 for a fontSize of 30. When
// wrapping, a width of 200 with a padding of 4 leaves 192.5 pixels for the text.
TextLayout LayOutIn(float width, std::string_view text, const GuiStyle& style) {
    const ImFont& font = ConsoleFont();
    const float scale = LineHeight(style) / font.FontSize;
    // Half a pixel to spare, so that rounding never wraps a text in the width it was measured at.
    const float room = style.wrap ? width - 2 * style.padding + 0.5f : std::numeric_limits<float>::max();
    return LayOutText(ParseRichText(text), room, LongWords::Break,
                      [&](char32_t code, char32_t /*next*/) { return font.GetCharAdvance(ToImGui(code)) * scale; });
}

/// Which modifier keys are held, at some point of a frame.
class Modifiers {
public:
    /// As the frame ends.
    explicit Modifiers(const InputState& input) {
        std::transform(kKeys.begin(), kKeys.end(), _held.begin(),
                       [&](std::string_view key) { return input.IsKeyHeld(key); });
    }

    bool Shift() const { return _held[0] || _held[1]; }
    bool Ctrl() const { return _held[2] || _held[3]; }

    /// Steps to just after the change, or with `undo` to just before it.
    void Follow(const KeyEvent& event, bool undo = false) {
        const auto key = std::find(kKeys.begin(), kKeys.end(), event.key);
        // Going forward, a press marks the key as held and a release clears it. Undoing swaps the
        // two, since the key was up before its press.
        if (key != kKeys.end()) _held[static_cast<std::size_t>(key - kKeys.begin())] = event.down != undo;
    }

private:
    // Shift() and Ctrl() read _held by position, so a change of this order must be matched there.
    static constexpr std::array<std::string_view, 4> kKeys{"Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl"};
    std::array<bool, kKeys.size()> _held{};
};

/// Held with other keys, and no press of their own.
bool IsModifier(std::string_view key) {
    return key.ends_with(" Shift") || key.ends_with(" Ctrl") || key.ends_with(" Alt") || key.ends_with(" GUI");
}

float HeightOf(const TextLayout& layout, const GuiStyle& style) {
    return static_cast<float>(layout.LineCount()) * LineHeight(style);
}

/// While a field is being edited, the library works on a copy of its text. This replaces the copy.
void ReplaceEditedText(ImGuiID field, const std::string& text) {
    ImGuiInputTextState* state = ImGui::GetInputTextState(field);
    if (!state) return;
    // The buffer counts characters while text.size() counts bytes, and UTF-8 never has fewer bytes
    // than characters, so the text fits. For "é", CurLenW becomes 1 and CurLenA 2.
    state->TextW.resize(static_cast<int>(text.size() + kSpareBytes));
    state->CurLenW = ImTextStrFromUtf8(state->TextW.Data, state->TextW.Size, text.c_str(), nullptr);
    state->CurLenA = static_cast<int>(text.size());
    state->Stb.cursor = state->CurLenW;
    // Collapses the selection onto the cursor, so the cursor has to be set first.
    state->ClearSelection();
    state->CursorFollow = true;
}

}  // namespace

void GuiStyle::Describe(Fields& fields) {
    fields.Add("fontSize", fontSize).AtLeast(1);
    fields.Add("textColor", textColor);
    fields.Add("background", background);
    fields.Add("padding", padding).AtLeast(0);
    fields.Add("centered", centered);
    fields.Add("wrap", wrap);
}

Gui::Gui() : _fontFile(ReadFontFile(Font::kFallbackFile)), _context(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [key, name] : kEditingKeys) io.KeyMap[key] = key;

    ImFontConfig config;
    // _fontFile keeps the bytes, so the atlas must not free them, and they must stay unchanged for
    // as long as the context lives.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 1;
    io.Fonts->AddFontFromMemoryTTF(_fontFile.data(), static_cast<int>(_fontFile.size()), kBakedFontSize, &config,
                                   kGlyphRanges.data());
    // Built now because measuring needs the glyph advances and may happen before the first pass.
    io.Fonts->Build();

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
}

Gui::~Gui() {
    EndPass();
    ImGui::DestroyContext(_context);
}

Vector2 Gui::Measure(std::string_view text, const GuiStyle& style) const {
    const TextLayout layout = LayOutIn(std::numeric_limits<float>::max(), text, style);
    return {layout.Width() + 2 * style.padding, HeightOf(layout, style) + 2 * style.padding};
}

float Gui::MeasureHeight(std::string_view text, const GuiStyle& style, float width) const {
    return HeightOf(LayOutIn(width, text, style), style) + 2 * style.padding;
}

void Gui::Box(Rect rect, Color color) {
    BeginPass();
    rect = OnScreen(rect);
    if (!ImGui::IsRectVisible(ToImGui(rect.Min()), ToImGui(rect.Max()))) return;
    ImGui::GetWindowDrawList()->AddRectFilled(ToImGui(rect.Min()), ToImGui(rect.Max()), ToImGui(color));
}

void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style, Color tint) {
    // Box converts the rectangle itself. Passing it a converted one would apply the scroll offset
    // twice.
    Box(rect, style.background * tint);
    rect = OnScreen(rect);
    if (!ImGui::IsRectVisible(ToImGui(rect.Min()), ToImGui(rect.Max()))) return;

    const TextLayout layout = LayOutIn(rect.width, text, style);
    // Centred lines are placed as one block: two lines of 20 in a rectangle from y 100 to 160
    // start at 110. Sideways, each line is centred by its own width.
    const float top = style.centered ? rect.Center().y - HeightOf(layout, style) / 2 : rect.y + style.padding;
    for (const auto& [character, x, line] : layout.characters) {
        const float left = style.centered ? rect.Center().x - layout.lineWidths[line] / 2 : rect.x + style.padding;
        const ImVec2 pen{left + x, top + static_cast<float>(line) * LineHeight(style)};
        const ImU32 color = ToImGui(character.color.value_or(style.textColor) * tint);
        ConsoleFont().RenderChar(ImGui::GetWindowDrawList(), LineHeight(style), pen, color, ToImGui(character.code));
    }
}

bool Gui::Button(Rect rect, std::string_view text, const GuiStyle& style) {
    BeginPass();
    if (rect.width <= 0 || rect.height <= 0) return false;
    ImGui::SetCursorScreenPos(ToImGui(OnScreen(rect).Min()));
    const bool pressed = ImGui::InvisibleButton(("button " + std::string(text)).c_str(), ToImGui(rect.Size()));
    // IsItemActive asks about the last item, so this has to follow the button directly. The label
    // then darkens in the same frame as the press.
    Label(rect, text, style, ImGui::IsItemActive() ? kHeldTint : Color::White());
    return pressed;
}

void Gui::TextField(const std::string& name, Rect rect, std::string& text, const GuiStyle& style) {
    BeginPass();
    ImGui::PushID(name.c_str());
    // The identifier that InputText gets in EditLine, as both hash an empty label under the pushed
    // name. It is needed here before that widget runs.
    const ImGuiID field = ImGui::GetID("");
    const bool wasEditing = ImGui::GetActiveID() == field;
    const bool focused = HasFocus(name);
    const std::string& typed = _stroke.text;
    _focusedFieldDrawn = _focusedFieldDrawn || focused;

    // The library gives up editing at any press elsewhere, but our focus stays until it is given away.
    const bool resumes = focused && !wasEditing;
    // The library takes no characters for a field it is not editing, so they are appended by hand.
    if (resumes) text += typed;
    // Asks InputText to start editing without a click. This waits while the mouse is down or
    // another item is active, so that a drag or a button press under way is not cut short.
    if (resumes && !ImGui::IsAnyItemActive() && !ImGui::IsMouseDown(0)) _context->NavActivateInputId = field;
    if (wasEditing && !focused) ImGui::ClearActiveID();
    if (wasEditing && focused) {
        // The exchange stands first so that a pending MoveCaretToEnd is used up even if the text
        // changed as well. A text that differs from _editedText was changed by the caller.
        if (std::exchange(_caretToEnd, false) || text != _editedText) ReplaceEditedText(field, text);
        ImGui::GetIO().AddInputCharactersUTF8(typed.c_str());
    }

    // A field that has grown to fit its text shows the text's beginning again.
    ImGuiInputTextState* state = ImGui::GetInputTextState(field);
    if (state && Measure(text, style).x <= rect.width) state->ScrollX = 0;

    EditLine(OnScreen(rect), text, style, typed.size());
    if (ImGui::IsItemClicked()) {
        _focus = name;
    } else if (resumes) {
        // Leaves the caret at the end with nothing selected, so that further typing adds to the
        // text instead of replacing it.
        ReplaceEditedText(field, text);
    }
    if (HasFocus(name)) _editedText = text;
    ImGui::PopID();
}

void Gui::EditLine(Rect rect, std::string& text, const GuiStyle& style, std::size_t typedBytes) {
    ImGui::SetCursorScreenPos(ToImGui(rect.Min()));
    ImGui::SetNextItemWidth(rect.width);
    ImGui::SetWindowFontScale(LineHeight(style) / kBakedFontSize);
    // The library makes the field one line plus twice this padding high: a height of 40 with a
    // fontSize of 30 gives 5 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {style.padding, std::max(rect.height - LineHeight(style), 0.0f) / 2});
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImGui(style.background));
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(style.textColor));

    // InputText edits in place and cannot grow the string, so room is made first: 10 bytes of text
    // and 3 typed give a buffer of 269. The cut at the first zero byte then drops what was not
    // used.
    text.resize(text.size() + typedBytes + kSpareBytes);
    ImGui::InputText("", text.data(), text.size(), ImGuiInputTextFlags_NoUndoRedo);
    text.resize(text.find('\0'));

    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
}

void Gui::Focus(std::string name) {
    // Asking again for the focus a field already has keeps its waiting presses, so callers may do
    // so in every pass.
    if (name != _focus) _strokes.clear();
    _focus = std::move(name);
}

void Gui::BeginScrollView(Rect rect, float contentHeight, float& offset) {
    BeginPass();
    // Scroll views do not nest: one that is still open is closed here, so `rect` is in screen
    // pixels.
    EndScrollView();
    ImGui::SetCursorScreenPos(ToImGui(rect.Min()));
    ImGui::InvisibleButton("scroll view", {std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)});
    // Lets the widgets drawn on top of this item take the pointer, although it covers the whole
    // view.
    ImGui::SetItemAllowOverlap();
    if (ImGui::IsItemHovered()) offset -= Service<InputState>().Wheel() * kPixelsPerWheelNotch;
    // The frame of the press is left out, because its delta may be the pointer's jump to the place
    // touched.
    if (ImGui::IsItemActive() && !ImGui::IsItemActivated()) offset -= ImGui::GetIO().MouseDelta.y;
    // Content of 1000 in a view of 400 scrolls from 0 to 600. Content that fits stays at 0, and
    // the inner max keeps the upper bound from falling below the lower.
    offset = std::clamp(offset, 0.0f, std::max(contentHeight - rect.height, 0.0f));

    _scrollView = {rect, contentHeight, offset};
    ImGui::PushClipRect(ToImGui(rect.Min()), ToImGui(rect.Max()), true);
}

void Gui::EndScrollView() {
    if (!_scrollView) return;
    // The view is cleared before the bar is drawn, or OnScreen would shift the bar along with the
    // content.
    const auto [rect, contentHeight, offset] = *std::exchange(_scrollView, std::nullopt);
    ImGui::PopClipRect();
    if (contentHeight <= rect.height) return;
    const float shown = rect.height / contentHeight;
    // With 1000 of content in a view of 400, scrolled by 300, `shown` is 0.4: the bar is 160 high
    // and starts 120 below the view's top.
    Box({rect.Max().x - kScrollBarWidth, rect.y + offset * shown, kScrollBarWidth, rect.height * shown},
        kScrollBarColor);
}

Rect Gui::OnScreen(Rect rect) const {
    if (!_scrollView) return rect;
    // In a view at (50, 100) scrolled by 30, a widget at (10, 200) lands at (60, 270).
    return Rect::At(rect.Min() + _scrollView->rect.Min() - Vector2{0, _scrollView->offset}, rect.Size());
}

void Gui::BeginPass() {
    if (std::exchange(_passBegun, true)) return;
    // Must come before NewFrame, which reads the display size, the pointer and the keys set here.
    FeedInput();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
}

void Gui::FeedInput() {
    const InputState& input = Service<InputState>();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ToImGui(Service<Screen>().Size());
    io.DeltaTime = Time::DeltaTime();
    // The input counts y from the bottom and the library from the top: on a screen 1080 high, 1000
    // becomes 80.
    io.MousePos = {input.PointerPosition().x, io.DisplaySize.y - input.PointerPosition().y};
    io.MouseDown[0] = !input.Touches().empty() && !input.Touches().front().IsOver();

    // Presses wait for a field that is drawn with the focus, and none waits for a field that is gone.
    if (!std::exchange(_focusedFieldDrawn, false)) _strokes.clear();
    QueueStrokes();
    const Modifiers held(input);
    _stroke = {.shift = held.Shift(), .ctrl = held.Ctrl()};
    if (!_strokes.empty()) {
        _stroke = std::move(_strokes.front());
        _strokes.pop_front();
    }
    io.KeyShift = _stroke.shift;
    io.KeyCtrl = _stroke.ctrl;
    for (const auto& [key, name] : kEditingKeys) {
        // The library sees a key's state, not its presses: a press counts as one, even if the key is up again, or
        // was down in the frame before. A key that is held on shows as held once its press is fed, and repeats.
        const bool struck = _stroke.key == name;
        // NewFrame takes a key that is down with a negative duration as newly pressed, and
        // restarts its repeat delay.
        if (struck) io.KeysDownDuration[key] = -1;
        // A key held down while its press is still queued is reported as up, or it would act now
        // and again at its turn.
        const bool waits = std::any_of(_strokes.begin(), _strokes.end(),
                                       [&wanted = name](const Stroke& stroke) { return stroke.key == wanted; });
        io.KeysDown[key] = struck || (input.IsKeyHeld(name) && !waits);
    }
}

void Gui::QueueStrokes() {
    if (_focus.empty()) return;
    const InputState& input = Service<InputState>();
    const std::span<const KeyEvent> events = input.KeyEvents();
    const std::string& typed = input.TypedText();

    Modifiers held(input);
    // `held` starts as the keys stand at the frame's end, so the events are undone from last to
    // first to reach its start. Replaying them then finds Shift held for a letter even if Shift
    // went down and up within the frame.
    for (auto event = events.rbegin(); event != events.rend(); ++event) held.Follow(*event, true);
    std::size_t from = 0;
    // Cuts the typed text at each press. With "abc" typed and Left pressed after two bytes, the
    // queue gets "ab" with Left, then "c" with no key. The clamp keeps the cuts in order and
    // within the text.
    const auto add = [&](std::size_t to, std::string_view key) {
        to = std::clamp(to, from, typed.size());
        // A last stroke without a key is still open, and takes the new typing and the press that
        // ends it.
        if (_strokes.empty() || !_strokes.back().key.empty()) _strokes.emplace_back();
        Stroke& stroke = _strokes.back();
        stroke.text.append(typed, from, to - from);
        stroke.key = key;
        stroke.shift = held.Shift();
        stroke.ctrl = held.Ctrl();
        from = to;
    };
    for (const KeyEvent& event : events) {
        held.Follow(event);
        if (event.down && !IsModifier(event.key)) add(event.textBefore, event.key);
    }
    if (from < typed.size()) add(typed.size(), "");
}

void Gui::EndPass() {
    _drawData = nullptr;
    if (!_passBegun) return;
    EndScrollView();  // left open if a widget's caller threw
    ImGui::End();
    ImGui::Render();
    _drawData = ImGui::GetDrawData();
    // Reset last: EndScrollView may draw its bar through Box, whose BeginPass would otherwise
    // start another frame.
    _passBegun = false;
}

Picture Gui::FontPicture() const {
    unsigned char* levels = nullptr;
    Picture picture;
    _context->IO.Fonts->GetTexDataAsAlpha8(&levels, &picture.width, &picture.height);
    for (const unsigned char level : std::span(levels, static_cast<std::size_t>(picture.width) * picture.height)) {
        // Coverage goes into all four channels, which is white with premultiplied alpha: a
        // half-covered pixel is 128 in each.
        picture.pixels.push_back({level, level, level, level});
    }
    return picture;
}

}  // namespace Engine
