/*
 * Drives the console's panel as a player would, with keys, typed text, touches and the wheel, and
 * reads back its input line, messages, buttons and rectangles. Input is queued in the InputState
 * service and takes effect as frames are stepped, so the helpers pair each action with steps. Most
 * tests begin with Open, which boots to the menu and waits for the panel to slide in. The last
 * fixture leaves the panel aside and checks a click that sends an agent across the ground.
 */
#include "engine/app/input.h"
#include "engine/navigation/path_agent.h"
#include "engine/storage/store.h"
#include "game/console/console.h"
#include "game/console/console_utility.h"
#include "game/core/store_keys.h"
#include "tests/support/game_test.h"

namespace {

using namespace testing;
using Core::DeveloperConsole::Scripts::Common::Console;
using Core::DeveloperConsole::Scripts::Gui::ConsoleGui;

class ConsoleTest : public GameTest {
protected:
    static const ConsoleGui& Panel() { return Console::instance()->Panel(); }
    static const std::string& Input() { return Panel().InputText(); }
    // Needs at least one message, since it reads the last one without a check.
    static std::string LastLine() { return WithoutColorTags(Panel().Messages().back().Text()); }

    /// Types `typed`, then presses the key, in one frame.
    void Press(const std::string& key, std::string_view typed = "") {
        // The text goes in before the key, so that Tab or Return acts on the finished line. The
        // release gets a frame of its own, which lets the same key be pressed again.
        Service<InputState>().Type(typed);
        Service<InputState>().KeyChange(key, true);
        Step();
        Service<InputState>().KeyChange(key, false);
        Step();
    }
    void Type(std::string_view text) { Press("X", text); }
    void Enter(std::string_view line) { Press("Return", line); }

    void Toggle() {
        // The key also types its own character, as a keyboard would; the console must not let it
        // into the input line.
        Press("`", "`");
        StepSeconds(0.5f);
    }
    void Open() {
        BootToMenu();
        Toggle();
    }

    /// `point` counts from the panel's lower left corner, downwards.
    void Click(Vector2 point) {
        // The panel's rectangle counts down from the screen's top, the pixel up from its bottom.
        // With a screen 960 high and a panel 320 high, y = 30 becomes 960 - 320 - 30 = 610. A
        // negative y lands inside the panel.
        const Vector2 pixel{point.x, Service<Screen>().Size().y - Panel().PanelRect().Max().y - point.y};
        Service<InputState>().FingerDown(pixel);
        Service<InputState>().FingerUp(pixel);
        Step(4);
    }
};

TEST_F(ConsoleTest, TheKeyOpensAnEmptyLineAndAClosedConsoleOnlyKeepsItsLines) {
    BootToMenu();
    for (int time = 0; time < 3; ++time) Log::Info("again");
    Step();
    // The counter shows the repeats after the first line: three equal messages give x2.
    EXPECT_EQ(LastLine(), "[LOG]: again   x2");
    EXPECT_FALSE(FindService<Engine::Gui>());
    std::vector<bool> states;
    Console::OnStateChanged().Add([&](bool isShown) { states.push_back(isShown); });

    // Pressed without Toggle's half second of waiting, to catch the panel on its way. Text typed
    // during the slide is already taken.
    Press("`", "`");
    EXPECT_LT(Panel().PanelRect().y, -100) << "it slides";
    Type("one");
    EXPECT_EQ(Input(), "one");
    Toggle();
    Type("unheard");
    Toggle();
    Type("two");
    // Neither "one" nor "unheard" is left: text typed while closed is ignored, and opening starts
    // with an empty line.
    EXPECT_EQ(Input(), "two");
    EXPECT_EQ(Panel().PanelRect(), (Rect{0, 0, 540, 320}));
    EXPECT_THAT(states, ElementsAre(true, false, true));
}

TEST_F(ConsoleTest, GroupModeCompletesOneSegmentAtATimeByKeyOrByTouch) {
    Open();
    Press("Tab");
    EXPECT_EQ(Input(), "console.");
    // The rows under console. are list, fontSize, btnScale, size and clr, so the fourth Down
    // selects size.
    for (int row = 0; row < 4; ++row) Press("Down");
    Press("Tab");
    Type(" 2");
    EXPECT_EQ(Input(), "console.size 2");

    Click({480, 30});  // DEL
    EXPECT_EQ(Input(), "");
    // The same spot serves both touches: the first completes the group console., after which the
    // button there stands for list.
    Click({30, 90});
    Click({30, 90});
    EXPECT_EQ(Input(), "console.list");
    Click({30, 120});  // ENTER
    EXPECT_THAT(LastLine(), HasSubstr("console.size - Only 1,2,3\nquit"));

    Type("console.");
    // Return runs the text of the selected row alone, without the group in front, so the backend
    // is asked for "list". Tab is what joins a segment to the line.
    Press("Down");
    Press("Return");
    EXPECT_EQ(LastLine(), "Unrecognised command or variable name: list") << "a selected row runs as it stands";
}

TEST_F(ConsoleTest, ALineTypedFasterThanTheFramesIsTakenKeyByKeyInOrder) {
    Open();
    InputState& input = Service<InputState>();
    // Tab turns console.s into console.size, Backspace cuts " 3x" to " 3", and Return runs it. Up
    // then recalls console.size 3, and the last Backspace removes the 3. Any stroke lost or taken
    // out of order would change the final line.
    for (const auto& [typed, key] : std::vector<std::pair<std::string, std::string>>{
             {"console.s", "Tab"}, {" 3x", "Backspace"}, {"", "Return"}, {"", "Up"}, {"", "Backspace"}}) {
        input.Type(typed);
        input.KeyChange(key, true);
        input.KeyChange(key, false);
    }
    Step(6);
    EXPECT_EQ(Input(), "console.size ");
    EXPECT_EQ(LastLine(), "console.size has been set to 3");
}

TEST_F(ConsoleTest, EverySuggestionStaysOnTheScreenAndAnswersATouchAtEverySizeAndShape) {
    Open();
    // Ctrl+A selects the whole line, so the text typed next replaces it.
    const auto retype = [this](std::string_view line) {
        Service<InputState>().KeyChange("Left Ctrl", true);
        Press("A");
        Service<InputState>().KeyChange("Left Ctrl", false);
        Type(line);
    };
    const auto onScreen = [](Rect button) {
        const Vector2 screen = Service<Screen>().Size();
        return button.x >= 0 && button.y >= 0 && button.Max().x <= screen.x && button.Max().y <= screen.y;
    };
    for (const Screen shape : {Screen{540, 960}, Screen{390, 844}, Screen{1280, 720}}) {
        Service<Screen>() = shape;
        for (const int size : {1, 2, 3}) {
            const std::string where = fmt::format("{}x{} at size {}", shape.width, shape.height, size);
            retype(fmt::format("console.size {}", size));
            Press("Return");
            EXPECT_EQ(LastLine(), fmt::format("console.size has been set to {}", size));
            retype("console.");
            const std::vector<std::string> segments{"list", "fontSize", "btnScale", "size", "clr"};
            // Must hold before the loop, which reads a button for each segment by its index.
            ASSERT_EQ(Panel().Buttons().size(), segments.size()) << where;
            for (std::size_t index = 0; index < segments.size(); ++index) {
                // Taken by value, because the touch below changes the list of buttons.
                const Rect button = Panel().Buttons()[index];
                EXPECT_TRUE(onScreen(button)) << where << ": " << segments[index];
                const Vector2 centre = button.Center();
                Service<InputState>().FingerDown({centre.x, shape.height - centre.y});
                Service<InputState>().FingerUp({centre.x, shape.height - centre.y});
                Step(4);
                EXPECT_EQ(Input(), "console." + segments[index]) << where;
                ASSERT_EQ(Panel().Buttons().size(), 1) << where;
                EXPECT_TRUE(onScreen(Panel().Buttons().front())) << where << ": ENTER";
                // After a completed name only ENTER is left. Bringing back the group restores the
                // five buttons that the next index relies on.
                retype("console.");
            }
        }
        EXPECT_EQ(Panel().PanelRect().y, 0) << "the panel's top stays at the screen's";
    }
}

TEST_F(ConsoleTest, ClassicModeCompletesToTheNearestName) {
    // The template has to be amended before Open, which boots the game that uses it.
    AmendContent("templates/console", R"({"behaviours": {"Console": {"consoleOptions": {"classicRegim": true}}}})");
    Open();
    Press("Tab", "con");
    // Completion stops at the dot first; a further letter and Tab are needed to reach a full name.
    EXPECT_EQ(Input(), "console.");
    Press("Tab", "s");
    EXPECT_EQ(Input(), "console.size");
    Press("Return");

    Type("c");
    Press("Down");
    Press("Down");
    Press("Tab");
    EXPECT_EQ(Input(), "console.fontSize");
}

TEST_F(ConsoleTest, TheArrowsWalkThroughEarlierLinesAndStopAtTheOldest) {
    Open();
    // With no earlier lines, Up leaves the typed text alone. Later, a third Up stays on "first"
    // instead of wrapping or emptying the line.
    Press("Up", "first");
    EXPECT_EQ(Input(), "first");
    Press("Return");
    Enter("second");
    Press("Up");
    EXPECT_EQ(Input(), "second");
    Press("Up");
    Press("Up");
    EXPECT_EQ(Input(), "first");
    Press("Down");
    EXPECT_EQ(Input(), "second");
}

TEST_F(ConsoleTest, TheSizeIsStoredAsTypedAndABadValueIsShownAsAnError) {
    Open();
    Enter("console.size big");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(LastLine(), "[ERR]: \"big\" is not a whole number.");
    // 7 lies outside the 1, 2, 3 of the command's description, yet it is stored unchanged. After
    // the restart the panel opens 720 high, against 320 at the default size.
    Enter("console.size 7");
    Quit();

    Open();
    EXPECT_EQ(Panel().PanelRect().height, 720);
    EXPECT_EQ(Service<Store>().GetInt(StoreKeys::kConsoleSize), 7);
}

TEST_F(ConsoleTest, OutputScrollsToEachNewLineAndIsDrawnAtAnyTypedSize) {
    Open();
    for (int line = 0; line < 50; ++line) Console::WriteLine(std::to_string(line));
    Step();
    const float bottom = Panel().ScrollOffset();
    // A y of -100 is 100 above the panel's lower edge, which puts the pointer over the output
    // before the wheel turns.
    Click({100, -100});
    Service<InputState>().TurnWheel(2);
    Step();
    EXPECT_LT(Panel().ScrollOffset(), bottom);
    Enter("console.clr");
    EXPECT_THAT(Panel().Messages(), IsEmpty());
    EXPECT_GT(Panel().ScrollOffset(), bottom) << "the cleared lines keep their room";

    // These extremes are all valid numbers and are accepted as typed, so each is followed by a
    // draw that has to cope with it.
    for (const char* line : {"console.fontSize -2147483648", "console.fontSize 2147483647", "console.btnScale 3e38",
                             "console.btnScale -1", "console.fontSize 0"}) {
        Enter(line);
        EXPECT_THAT(LastLine(), HasSubstr("has been set"));
        Headless().GetRenderer().Draw();
    }
    // 1e39 exceeds the largest float, about 3.4e38, and a lone minus has no digits. Each line must
    // log exactly one error and leave the panel drawable.
    for (const char* line : {"console.btnScale nan", "console.btnScale -inf", "console.btnScale 1e39",
                             "console.fontSize 2147483648", "console.size -"}) {
        Enter(line);
        EXPECT_THAT(TakeErrors(), SizeIs(1)) << line;
        EXPECT_THAT(LastLine(), StartsWith("[ERR]: ")) << line;
        Headless().GetRenderer().Draw();
    }
}

TEST_F(ConsoleTest, TablesAreCutAndPaddedToTheirColumns) {
    namespace Utility = Core::DeveloperConsole::Scripts::ConsoleUtility;
    Boot();
    Utility::PrintTableTitles({"a", "toolong"}, 4);
    // Titles are centred, with one space on each side of "a", while row cells are padded on the
    // right to the full width of 4. Both cut longer text to 4 characters.
    EXPECT_EQ(LastLine(), "    a    tool   ");
    Utility::PrintTableRow({"a", "toolong"}, 4);
    EXPECT_EQ(LastLine(), " | a    | tool | ");
}

TEST_F(ConsoleTest, TheCheatKeysNeedTheirModifierAndFlipEachUnitOfOneSide) {
    StartPlaying();
    GameEntity& enemy = First(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Unit(), GameMatcher::Alive()));
    Service<InputState>().KeyChange("Left Shift", true);
    Press("1");
    EXPECT_FALSE(Hero().isInvulnerable());
    // Left Shift alone did nothing; Right Shift is the modifier for this key, and holding both
    // does no harm.
    Service<InputState>().KeyChange("Right Shift", true);
    Press("1");
    EXPECT_TRUE(Hero().isInvulnerable());
    EXPECT_EQ(LastLine(), "[LOG]: Player invulnerable is True");

    Service<InputState>().KeyChange("Left Shift", false);
    Service<InputState>().KeyChange("I", true);
    Press("2");
    EXPECT_FALSE(enemy.isInvulnerable());
    // One enemy is set apart beforehand to show that the key flips each unit by itself: this one
    // turns off while the others turn on. The hero, on the other side, keeps his state.
    enemy.isInvulnerable(true);
    Press("3");
    for (GameEntity& unit : All(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Unit(), GameMatcher::Alive()))) {
        EXPECT_EQ(unit.isInvulnerable(), &unit != &enemy);
    }
    EXPECT_TRUE(Hero().isInvulnerable());
}

using RayCastCommandTest = EngineTest;

TEST_F(RayCastCommandTest, AClickOnTheGroundSendsTheAgentThereAndSpaceStopsIt) {
    // The camera looks straight down from (1, 40, 2). The floor's box is 1 high and centred at y =
    // -0.5, so its top is at 0 and the middle of the screen hits (1, 0, 2).
    Spawn(R"({"behaviours": {"RayCastCommand": {"player": "Walker", "camera": "Eye"}}, "children": [
        {"name": "Eye", "position": [1, 40, 2], "rotation": [90, 0, 0], "behaviours": {"Camera": {}}},
        {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "behaviours": {"BoxCollider": {"size": [8, 1, 8]}}},
        {"name": "Walker", "behaviours": {"PathAgent": {}}}]})");
    const auto agent = FindObjectOfType<PathAgent>();
    InputState& input = Service<InputState>();
    // The miss must leave the earlier destination in place, so both clicks expect the same point.
    for (const Vector2 pixel : {Service<Screen>().Size() / 2.0f, Vector2{1, 1}}) {  // the second misses
        input.FingerDown(pixel);
        input.FingerUp(pixel);
        Step(2);
        EXPECT_THAT(agent->Destination(), IsNear({1, 0, 2}));
    }
    input.KeyChange("Space", true);
    Step(2);
    EXPECT_TRUE(agent->isStopped);
}

}  // namespace
