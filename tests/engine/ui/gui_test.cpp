/*
 * Feeds made-up fingers, keys, text and wheel turns to the immediate interface and checks what a
 * small form makes of them. Input goes into the shared input state first, and the next Step runs
 * the form's OnGui, which answers it and writes the results into the form's fields. Without a Step
 * after the input, those fields still hold the old values.
 */
#include "engine/ui/immediate/gui.h"

#include "engine/app/input.h"
#include "engine/app/service.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

/// From the top of the screen: a scroll view, a text field and a button, each 100 high.
struct Form final : Behaviour {
    void OnGui() override {
        Gui& gui = Service<Gui>();
        gui.BeginScrollView({0, 0, 540, 100}, 400, offset);
        // Clears the flag before throwing, so that one pass fails and the next runs whole. The
        // throw leaves the scroll view begun but not ended, which later passes must get over.
        if (std::exchange(fails, false)) throw std::runtime_error("broken");
        gui.EndScrollView();
        gui.TextField("line", {0, 100, 540, 100}, line, {});
        if (gui.Button({0, 200, 540, 100}, "Go", {})) ++presses;
    }

    // Kept between frames because the view writes scrolling back into it. It ends at 400 - 100 =
    // 300, the content less the view.
    float offset = 0;
    std::string line;
    int presses = 0;
    bool fails = false;
};

class GuiTest : public EngineTest {
protected:
    // Fingers count y from the bottom and the form from the top: on a screen 960 high, 880 is 80
    // down, inside the scroll view.
    static constexpr Vector2 kOnScrollView{100, 880};
    static constexpr Vector2 kOnField{500, 810};
    static constexpr Vector2 kOnButton{100, 710};

    GuiTest() { Step(); }

    void Drag(Vector2 from, Vector2 to) {
        _input.FingerDown(from);
        Step();
        _input.FingerMove(to);
        Step();
        _input.FingerUp(to);
        Step();
    }
    void Type(std::string_view text) {
        _input.Type(text);
        Step();
    }
    void Press(const std::string& key) {
        _input.KeyChange(key, true);
        _input.KeyChange(key, false);
        Step();
    }

    Form& _form = SceneObject::Create("Form").Add<Form>();
    InputState& _input = Service<InputState>();
};

TEST_F(GuiTest, AFieldIsEditedWhileItHasTheFocus) {
    Type("lost");
    Service<Gui>().Focus("line");
    Type("a");
    Type("бcd");
    Press("Backspace");
    Press("Backspace");
    // The text is "aб" by now. One press steps over the whole letter, though it takes two bytes in
    // UTF-8, and Return adds nothing, so the dash lands between the two.
    Press("Left");
    Press("Return");
    Type("-");
    EXPECT_EQ(_form.line, "a-б");

    // The caret stood after "a-". Once the text is replaced from outside, typing goes on at its
    // new end.
    _form.line = "console.";
    Type("size");
    EXPECT_EQ(_form.line, "console.size");

    Service<Gui>().Focus("");
    Type("lost");
    // A tap far right of the text gives the field the focus with the caret at the end.
    Drag(kOnField, kOnField);
    Type("!");
    EXPECT_EQ(_form.line, "console.size!");
}

TEST_F(GuiTest, PressesInOneFrameAllCountInTheirOrderWithTheTyping) {
    Service<Gui>().Focus("line");
    Type("abcdef");
    for (int press = 0; press < 3; ++press) {
        _input.KeyChange("Backspace", true);
        _input.KeyChange("Backspace", false);
    }
    Step(4);
    EXPECT_EQ(_form.line, "abc");
    // The typed letter makes "abcc", and the first Backspace takes it off again; repeats start
    // later.
    _input.KeyChange("C", true);
    _input.Type("c");
    _input.KeyChange("C", false);
    _input.KeyChange("Backspace", true);
    Step(2);
    EXPECT_EQ(_form.line, "abc") << "a held key waits for the presses before it";
    Step(30);
    _input.KeyChange("Backspace", false);
    Step();
    EXPECT_EQ(_form.line, "") << "and then repeats";
    Type("abc");

    // Each key comes with the text typed before it, and the modifiers as they stood at its press.
    _input.Type("x");
    Press("Left");  // one frame each from here on, so the presses pile up
    // From "abc|x" this goes to "abcy|x", then Home and z give "z|abcyx". Shift with End selects
    // the rest, Delete removes it, and q makes "zq". Shift is up again before the frame that
    // handles End.
    _input.Type("y");
    _input.KeyChange("Home", true);
    _input.KeyChange("Home", false);
    _input.Type("z");
    _input.KeyChange("Left Shift", true);
    _input.KeyChange("End", true);
    _input.KeyChange("End", false);
    _input.KeyChange("Left Shift", false);
    _input.KeyChange("Delete", true);
    _input.KeyChange("Delete", false);
    _input.Type("q");
    Step(5);
    EXPECT_EQ(_form.line, "zq");

    // Ctrl with A selects everything, so w replaces it; with Ctrl read too late the result would
    // not be "w" alone.
    _input.KeyChange("Left Ctrl", true);
    _input.KeyChange("A", true);
    _input.KeyChange("A", false);
    _input.KeyChange("Left Ctrl", false);
    _input.Type("w");
    Step(3);
    EXPECT_EQ(_form.line, "w");
}

TEST_F(GuiTest, AButtonAnswersAWholePressAndLeavesTheFocusAlone) {
    Service<Gui>().Focus("line");
    Type("a");
    Drag(kOnButton, kOnScrollView);
    EXPECT_EQ(_form.presses, 0);
    Drag(kOnButton, kOnButton);
    EXPECT_EQ(_form.presses, 1);
    Type("b");
    Type("c");
    EXPECT_EQ(_form.line, "abc");
}

TEST_F(GuiTest, AScrollViewFollowsDragsAndTheWheelAndSurvivesAFailedPass) {
    _form.fails = true;
    Step();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("broken"));

    Drag(kOnScrollView, kOnScrollView + Vector2{0, 40});
    EXPECT_EQ(_form.offset, 40);
    // Far more than the content has left, so the offset stops at its end.
    _input.TurnWheel(-20);
    Step();
    EXPECT_EQ(_form.offset, 300);
}

TEST_F(GuiTest, MeasuresLeaveOutTagsAndCountWrappedLines) {
    const Gui& gui = Service<Gui>();
    const GuiStyle style{.fontSize = 20, .padding = 5, .wrap = true};
    const Vector2 size = gui.Measure("one two", style);
    EXPECT_EQ(gui.Measure("<color=#FF0000>one</color> two", style), size);
    // One line is 20 plus a padding of 5 above and below. At 5 less than the measured width the
    // second word wraps, for 2 * 20 + 10 = 50.
    EXPECT_EQ(gui.MeasureHeight("one two", style, size.x), 30);
    EXPECT_EQ(gui.MeasureHeight("one two", style, size.x - 5), 50);
}

}  // namespace
}  // namespace Engine
