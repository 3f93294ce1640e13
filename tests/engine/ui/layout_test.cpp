/*
 * Spawns small scenes from JSON and compares the rectangles that result with exact screen numbers.
 * Most tests hang their children under one Canvas through the fixture and then look the objects up
 * by name. A change is read back at once where layout has to answer without a frame, and after a
 * Step where the Screen service was replaced. Until a test replaces it, the numbers fit a screen
 * of 540 by 960 with its middle at (270, 480).
 */
#include "engine/ui/layout.h"

#include "engine/app/service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

class UiLayoutTest : public EngineTest {
protected:
    // The text is pasted between the brackets as it stands, so it must be a comma-separated run of
    // JSON objects without brackets of its own.
    void SpawnCanvas(const std::string& children) {
        _canvas = Spawn(R"({"behaviours": {"Canvas": {}}, "children": [)" + children + "]}");
    }
    // Finds inactive objects too, which VisibleScreenRect does not. The result is dereferenced
    // unchecked, so the name must exist below the canvas.
    SceneObject& Named(std::string_view name) const { return *_canvas->FindDescendant(name); }
    RectTransform& RectOf(std::string_view name) const { return Named(name).Get<RectTransform>(); }

    Ref<SceneObject> _canvas;
};

TEST_F(UiLayoutTest, AnchorsKeepToAnyWindowShape) {
    SpawnCanvas(R"(
        {"name": "Corner", "behaviours": {"RectTransform": {"anchor": 1, "pivot": 1, "position": -20, "size": [100, 40]}}},
        {"name": "Strip", "behaviours": {"RectTransform":
            {"anchorMin": 0, "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-40, 80]}}})");

    // The expected numbers follow one scale, the smaller of width / 540 and height / 960. For 1280
    // by 720 that is min(2.37, 0.75) = 0.75, so the corner's margin of 20 becomes 15 and its size
    // 75 by 30, which puts its left edge at 1280 - 15 - 75 = 1190. A taller window, 540 by 1260,
    // keeps scale 1.
    const struct {
        Screen screen;
        Rect corner;
        Rect strip;
    } cases[] = {
        {{540, 960}, {420, 900, 100, 40}, {20, 0, 500, 80}},
        {{540, 1260}, {420, 1200, 100, 40}, {20, 0, 500, 80}},
        {{1080, 1920}, {840, 1800, 200, 80}, {40, 0, 1000, 160}},
        {{1280, 720}, {1190, 675, 75, 30}, {15, 0, 1250, 60}},
    };
    for (const auto& [screen, corner, strip] : cases) {
        Service<Screen>() = screen;
        Step();
        // Position is where the pivot lies, and a pivot of 1 is the upper right corner.
        EXPECT_THAT(Named("Corner").Position(), IsNear({corner.Max().x, corner.Max().y, 0}));
        for (const auto& [name, expected] : {std::pair{"Corner", corner}, std::pair{"Strip", strip}}) {
            const Rect found = VisibleScreenRect(name).value();
            EXPECT_LT(Distance(found.Min(), expected.Min()) + Distance(found.Max(), expected.Max()), 0.01f) << name;
        }
    }
}

TEST_F(UiLayoutTest, InactiveRectanglesAnswerAtOnce) {
    SpawnCanvas(R"({"name": "Bar", "active": false, "behaviours": {"RectTransform": {"size": [300, 20]}}, "children": [
        {"name": "Inside", "behaviours": {"RectTransform": {"anchorMin": 0, "anchorMax": 1}}, "children": [
            {"name": "End", "behaviours": {"RectTransform": {"anchor": [1, 0.5]}}}]}]})");
    EXPECT_EQ(RectOf("Inside").LocalRect().width, 300);

    // No Step follows, so the new size and position must reach the descendants on the next read,
    // even below an inactive parent. Bar's middle moves to (280, 485), and End sits on its right
    // edge, 50 further, at 330.
    RectOf("Bar").SetSizeDelta({100, 20});
    RectOf("Bar").SetAnchoredPosition({10, 5});
    EXPECT_THAT(Named("End").Position(), IsNear({330, 485, 0}));
    EXPECT_EQ(RectOf("End").ScreenPointToLocal({340, 480}), (Vector2{10, -5}));
}

// The canvas has to cover the screen whatever its parent's position, rotation and scale are. A
// marker put at (100, 700) then lies (-170, 220) from the middle.
TEST_F(UiLayoutTest, AMarkerOwnedByATurnedObjectOfTheWorldGoesToAPixel) {
    _canvas = Spawn(R"({"position": [3, 0, 9], "rotation": 140, "scale": 2, "children": [
        {"behaviours": {"Canvas": {}}, "children": [{"name": "Marker", "behaviours": {"RectTransform": {"size": 20}}}]}]})");

    Named("Marker").SetPosition({100, 700, 0});
    const Rect rect = VisibleScreenRect("Marker").value();
    EXPECT_LT(Distance(rect.Min(), {90, 690}) + Distance(rect.Max(), {110, 710}), 0.01f);
    EXPECT_LT(Distance(RectOf("Marker").AnchoredPosition(), {-170, 220}), 0.01f);
}

TEST_F(UiLayoutTest, AGridSkipsInactiveChildrenAndNeverUndoesASlide) {
    SpawnCanvas(R"({"name": "Grid", "behaviours": {
            "RectTransform": {"anchor": [1, 0.5], "pivot": [1, 0.5], "size": [100, 300]},
            "GridLayout": {"cellSize": 80, "spacing": 10, "columns": 1, "alignment": 1, "padding": {"right": -90}}},
        "children": [{"name": "A", "behaviours": {"RectTransform": {}}},
                     {"name": "B", "active": false, "behaviours": {"RectTransform": {}}},
                     {"name": "C", "behaviours": {"RectTransform": {}}}]})");
    // The grid spans x 440 to 540 and y 330 to 630. Padding of -90 widens its area to x = 630, so
    // a cell of 80 in the upper right corner has its middle at (590, 590), wholly past the
    // screen's edge. C comes 80 + 10 lower, since B is inactive and takes no cell.
    EXPECT_EQ(RectOf("A").ScreenPosition(), (Vector2{590, 590}));
    EXPECT_EQ(RectOf("C").ScreenPosition(), (Vector2{590, 500}));
    EXPECT_FALSE(VisibleScreenRect("C"));

    RectOf("C").SetAnchoredPosition(RectOf("C").AnchoredPosition() + Vector2{-105, 0});
    Named("Grid").SetActive(false);
    Named("Grid").SetActive(true);
    Service<Screen>() = {540, 1260};
    Step();
    // The slid C keeps its x of 485 through the reactivation and the resize. The taller screen
    // lifts the grid's middle by 150, so C's middle goes from y = 500 to 650.
    EXPECT_EQ(VisibleScreenRect("C"), (Rect{445, 610, 80, 80}));

    // A change in the cells themselves does place the children anew: B now takes the second one,
    // and C loses its slide and moves to the third.
    Named("B").SetActive(true);
    EXPECT_EQ(RectOf("C").ScreenPosition(), (Vector2{590, 560}));
    Named("Grid").Get<GridLayout>().SetCellSize({40, 40});
    EXPECT_THAT(Named("C").Position(), IsNear({610, 660, 0}));
}

TEST_F(UiLayoutTest, ASliderClampsAndCarriesItsFillAndHandle) {
    SpawnCanvas(R"({"name": "Bar", "behaviours": {"RectTransform": {"size": [200, 20]}, "Image": {},
                                                  "Slider": {"fill": ".", "handle": "Head"}},
                    "children": [{"name": "Head", "behaviours": {"RectTransform": {}}}]})");
    // The fill "." names the slider's own object. The bar runs from x = 170 to 370, so 0.25 puts
    // the handle at 220, while 7 and -1 stop at the two ends.
    for (const auto& [given, shown] : {std::pair{0.25f, 0.25f}, {7.0f, 1.0f}, {-1.0f, 0.0f}}) {
        Named("Bar").Get<Slider>().SetValue(given);
        EXPECT_EQ(Named("Bar").Get<Image>().FillAmount(), shown);
        EXPECT_EQ(Named("Head").Position().x, 170 + 200 * shown);
    }
}

TEST_F(UiLayoutTest, OnlyWhatCanBeSeenIsFoundByName) {
    SpawnCanvas(R"(
        {"active": false, "children": [{"name": "Go", "behaviours": {"RectTransform": {"size": 10}}}]},
        {"behaviours": {"CanvasGroup": {"alpha": 0}}, "children": [{"name": "Go"}]},
        {"name": "Go", "scale": 0},
        {"name": "Last", "children": [{"name": "Go", "behaviours": {"RectTransform": {"anchor": 0, "size": 40}}}]})");
    // The first three objects called Go are inactive, transparent or scaled to nothing, so the
    // search must pass them by. The last is centred on the screen's corner, and of its 40 by 40
    // the quarter inside the screen is reported.
    EXPECT_EQ(VisibleScreenRect("Go"), (Rect{0, 0, 20, 20}));
    Named("Last").SetActive(false);
    EXPECT_FALSE(VisibleScreenRect("Go"));
}

}  // namespace
}  // namespace Engine
