#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

struct ImDrawData;
struct ImGuiContext;

namespace Engine {

class Fields;
struct Picture;

/// The look of one kind of widget.
struct GuiStyle {
    void Describe(Fields& fields);

    /// The height of a line, in pixels.
    int fontSize = 30;
    Color textColor = Color::White();
    Color background = Color::Clear();
    /// Pixels between the text and each side.
    float padding = 4;
    /// Text stands in the middle of the widget instead of at its top left.
    bool centered = false;
    bool wrap = false;
};

/// The immediate-mode interface of developer tools, reached by `Service<Gui>()`. A behaviour calls the widgets it wants
/// in every `OnGui`, which runs once a frame, with or without a picture. Nothing is set up until it is first asked for.
///
/// Unlike everywhere else, rectangles are pixels from the **top** left. Texts may hold colour tags.
class Gui {
public:
    Gui();
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Measures, padding included. They may be taken at any time.
    Vector2 Measure(std::string_view text, const GuiStyle& style) const;
    /// The height of a widget `width` wide, in which the text wraps if the style says so.
    float MeasureHeight(std::string_view text, const GuiStyle& style, float width) const;

    void Box(Rect rect, Color color);
    /// `tint` multiplies text and background.
    void Label(Rect rect, std::string_view text, const GuiStyle& style, Color tint = Color::White());
    /// True in the frame in which a press on it is released. Its text tells it from other buttons.
    bool Button(Rect rect, std::string_view text, const GuiStyle& style);

    /// Edits one line while it has the focus. When the caller changes `text`, the caret goes to its end.
    ///
    /// The field takes one key press a pass, with the text typed before it, so that quick presses all count and
    /// keep their order with typing. Return, Tab and the up and down arrows are left to the caller: see `PressedKey`.
    void TextField(const std::string& name, Rect rect, std::string& text, const GuiStyle& style);
    /// The key, by name, whose press the focused field takes in this pass; empty for none. Modifiers are not
    /// pressed on their own, but held with the key.
    std::string_view PressedKey() const { return _stroke.key; }
    /// Gives the keyboard to the text field of that name; an empty name takes it from all. Presses not yet taken
    /// are dropped.
    void Focus(std::string name);
    bool HasFocus(std::string_view name) const { return !_focus.empty() && _focus == name; }
    void MoveCaretToEnd() { _caretToEnd = true; }

    /// Until `EndScrollView`, widgets are placed in a content `contentHeight` high, whose top left is (0, 0), and show
    /// only within `rect`. `offset` is how far down it is scrolled; the wheel and drags change it, and it is clamped.
    void BeginScrollView(Rect rect, float contentHeight, float& offset);
    void EndScrollView();

    // For the engine.
    /// Follows the last `OnGui` of a frame.
    void EndPass();
    /// What the last pass drew, or null.
    const ImDrawData* DrawData() const { return _drawData; }
    Picture FontPicture() const;

private:
    /// A key press, and what was typed between it and the one before.
    struct Stroke {
        std::string text;
        /// Empty when the typing has no press after it yet.
        std::string key;
        bool shift = false;
        bool ctrl = false;
    };
    struct ScrollView {
        Rect rect;
        float contentHeight;
        float offset;
    };

    void BeginPass();
    void FeedInput();
    /// Queues the frame's presses and typing, while a field has the focus.
    void QueueStrokes();
    /// From the coordinates of the open scroll view to the screen's.
    Rect OnScreen(Rect rect) const;
    void EditLine(Rect rect, std::string& text, const GuiStyle& style, std::size_t typedBytes);

    std::vector<unsigned char> _fontFile;
    ImGuiContext* _context;
    const ImDrawData* _drawData = nullptr;
    bool _passBegun = false;
    std::optional<ScrollView> _scrollView;
    std::string _focus;
    std::deque<Stroke> _strokes;
    /// The one that this pass feeds.
    Stroke _stroke;
    /// Whether the focused field was drawn in this pass.
    bool _focusedFieldDrawn = false;
    /// The focused field's text as the last pass left it.
    std::string _editedText;
    bool _caretToEnd = false;
};

}  // namespace Engine
