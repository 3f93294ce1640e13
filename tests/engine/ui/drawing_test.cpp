/*
 * Draws small scenes offscreen and checks the captured picture by counts, extents and single
 * pixels of one colour channel. Tests spawn widgets under a shared canvas, or objects of their own
 * in the world, then call Draw, which keeps the picture for the measuring helpers. Those read the
 * last picture, so a changed scene has to be drawn again before it is measured. Picture positions
 * count up from the bottom left.
 */
#include <GLES3/gl3.h>

#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

/// A black screen of half the reference size, so that a unit of a screen canvas is half a pixel.
class UiDrawingTest : public EngineTest {
protected:
    UiDrawingTest() {
        Service<Screen>() = {270, 480};
        Service<ContentLibrary>().Supply("models/cube",
                                         R"({"parts": {"root": [{"box": [1, 1, 1], "paint": "#ff0000"}]}})");
        // A black background adds nothing to any channel, so what the helpers measure comes from
        // the test's own objects.
        Spawn(R"({"behaviours": {"Environment": {"horizon": "#000000"}}})");
    }

    SceneObject& Show(const std::string& behaviours) {
        return Spawn(R"({"behaviours": {)" + behaviours + "}}", &_canvas);
    }

    RenderStats Draw() {
        const RenderStats stats = _renderer.Draw();
        _picture = _renderer.Capture();
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
        return stats;
    }

    /// The pixel that far from the middle of the screen.
    Pixel At(int x, int y) const { return _picture.At(135 + x, 240 + y); }

    /// How many pixels' worth of one channel the picture holds.
    float Amount(std::uint8_t Pixel::*channel) const {
        // Partly covered pixels count by their share. A full picture sums to 270 * 480 * 255 =
        // 33,048,000, past the 2^24 up to which a float holds every whole number.
        double sum = 0;
        for (const Pixel& pixel : _picture.pixels) sum += pixel.*channel;
        return static_cast<float>(sum / 255);
    }

    /// The box around all pixels in which the channel is bright.
    Rect Extent(std::uint8_t Pixel::*channel) const {
        Vector3 min{1e6f, 1e6f, 0};
        Vector3 max;
        for (int y = 0; y < _picture.height; ++y) {
            for (int x = 0; x < _picture.width; ++x) {
                if (_picture.At(x, y).*channel < 128) continue;
                min = Min(min, {static_cast<float>(x), static_cast<float>(y), 0});
                // One past the index, since a pixel has a width: bright pixels 85 to 184 make 100,
                // not 99.
                max = Max(max, {static_cast<float>(x + 1), static_cast<float>(y + 1), 0});
            }
        }
        return Rect::Between({min.x, min.y}, {max.x, max.y});
    }

    // Members are made in this order and destroyed in reverse, so the context outlives the
    // renderer. The canvas, too, is spawned before the constructor's body sets the screen.
    OffscreenContext _context;
    Renderer _renderer;
    Picture _picture;
    SceneObject& _canvas = Spawn(R"({"behaviours": {"Canvas": {}}})");
};

TEST_F(UiDrawingTest, AFillShowsItsShareFromItsSide) {
    auto& image = Show(R"("RectTransform": {"size": 200}, "Image": {})").Get<Image>();
    // 200 units are 100 pixels, so the whole image spans 85 to 185 across and 190 to 290 up. At
    // 0.875 clockwise the fill has just reached the upper left corner, so its extent is the whole
    // image though an eighth is missing.
    const struct {
        FillDirection direction;
        float amount;
        Rect extent;
    } cases[] = {
        {FillDirection::Right, 0.5f, {85, 190, 50, 100}},        {FillDirection::Left, 0.25f, {160, 190, 25, 100}},
        {FillDirection::Up, 0.1f, {85, 190, 100, 10}},           {FillDirection::Down, 0.3f, {85, 260, 100, 30}},
        {FillDirection::Clockwise, 0.25f, {135, 240, 50, 50}},   {FillDirection::Clockwise, 0.5f, {135, 190, 50, 100}},
        {FillDirection::Clockwise, 0.875f, {85, 190, 100, 100}},
    };
    for (const auto& [direction, amount, extent] : cases) {
        image.fillDirection = direction;
        image.SetFillAmount(amount);
        Draw();
        EXPECT_NEAR(Amount(&Pixel::r), 10'000 * amount, 10) << amount;
        EXPECT_EQ(Extent(&Pixel::r), extent) << amount;
    }
}

TEST_F(UiDrawingTest, ARingHasItsBorderAndSmoothEdges) {
    // The circle fits the shorter side, for an outer radius of 50 pixels and, 20 pixels in, a hole
    // of 30. The border takes 5 pixels at both edges of the ring, which leaves red from 35 to 45.
    Show(R"("RectTransform": {"size": [400, 200]},
            "Image": {"shape": "Circle", "thickness": 40, "color": "#ff0000", "border": 10, "borderColor": "#0000ff"})");
    Draw();
    EXPECT_NEAR(Amount(&Pixel::r), kPi * (45 * 45 - 35 * 35), 10);
    EXPECT_NEAR(Amount(&Pixel::b), kPi * (50 * 50 - 45 * 45 + 35 * 35 - 30 * 30), 10);
    EXPECT_GT(std::ranges::count_if(_picture.pixels, [](Pixel pixel) { return pixel.b > 40 && pixel.b < 215; }), 400);
}

TEST_F(UiDrawingTest, GroupsMultiplyAndAFlatDepthStillDraws) {
    SceneObject& outer = Show(R"("CanvasGroup": {"alpha": 0.5})");
    // A depth of zero gives a transform without an inverse, and the image must show all the same,
    // at 255 * 0.5 * 0.5 = 63.75.
    Spawn(R"({"scale": [1, 1, 0], "behaviours": {"CanvasGroup": {"alpha": 0.5}, "Image": {}}})", &outer);
    Draw();
    EXPECT_NEAR(At(0, 0).g, 64, 1);

    outer.SetLocalScale({});
    EXPECT_EQ(Draw().drawCalls, 0);
}

TEST_F(UiDrawingTest, TextIsCentredOutlinedAndShrunkIntoItsRectangle) {
    auto& label = Show(R"("RectTransform": {"size": [400, 200]}, "Label": {"text": "H", "fontSize": 200,
                          "color": "#ff0000", "outline": 0.1, "outlineColor": "#0000ff", "shadow": 0})")
                      .Get<Label>();
    Draw();
    // Type of 100 pixels has a capital of 70, and the outline adds a tenth of the type's size, 10
    // pixels, above and below.
    EXPECT_NEAR(Extent(&Pixel::r).height, 70, 1);
    EXPECT_NEAR(Extent(&Pixel::b).height, 90, 1);
    EXPECT_LT(Distance(Extent(&Pixel::r).Center(), {135, 240}), 2);

    label.text = "Кнопка <color=#00FF00>with</color> far too many words";
    Draw();
    // Blue outlines all the letters, whatever their own colour, so its extent is that of the whole
    // text.
    const Rect oneLine = Extent(&Pixel::b);
    EXPECT_NEAR(oneLine.width, 200, 4);
    EXPECT_LT(Extent(&Pixel::g).Max().x, 135);

    label.wrap = true;
    Draw();
    EXPECT_LE(Extent(&Pixel::b).width, 200);
    // The rectangle is 100 pixels high; the other 4 are slack for soft edges.
    EXPECT_THAT(Extent(&Pixel::b).height, testing::AllOf(testing::Gt(3 * oneLine.height), testing::Le(104)));
}

TEST_F(UiDrawingTest, ShapesSymbolsIconsAndTextShareOneDrawCall) {
    Show(R"("RectTransform": {"size": 300}, "Image": {"radius": 20, "color": "#000000"}, "Label": {"text": "12"})");
    Show(R"("RectTransform": {"position": [0, 200], "size": 100}, "Image": {"shape": "Star", "color": "#00ff00"})");
    Show(R"("RectTransform": {"position": [0, -200], "size": 100}, "Image": {"model": "cube", "yaw": 0, "pitch": 0})");
    EXPECT_EQ(Draw().drawCalls, 1);
    EXPECT_EQ(At(0, 100).g, 255);
    EXPECT_EQ(At(20, 120).g, 0);
    EXPECT_GT(At(0, -100).r, At(0, -100).g + 100);
}

TEST_F(UiDrawingTest, AFullAtlasMakesRoomForWhatIsShownNow) {
    auto& icon = Show(R"("RectTransform": {"size": 540}, "Image": {"model": "cube"})").Get<Image>();
    for (int turn = 0; turn < 18; ++turn) {  // sixteen of these fill it
        // Each new yaw needs a new picture of the model, so from turn 16 on there is no free room,
        // and older pictures have to give way.
        icon.sprite.yaw = static_cast<float>(turn);
        Draw();
        ASSERT_GT(At(0, 0).r, 100) << turn;
    }
}

TEST_F(UiDrawingTest, TheSceneHidesAPadOnTheGroundButNotWhatIsAlwaysOnTop) {
    // Looking down by 50 degrees from 23 up, the camera meets the ground 23 / tan(50°) = 19.3
    // ahead, at the origin.
    const auto& camera =
        Spawn(R"({"position": [0, 23, -19.3], "rotation": [50, 0, 0], "behaviours": {"Camera": {}}})").Get<Camera>();
    const auto greenAt = [&](Vector3 world) {
        const Vector3 point = camera.WorldToScreenPoint(world);
        return _picture.At(static_cast<int>(point.x), static_cast<int>(point.y)).g;
    };
    Spawn(R"({"position": [0, 0.5, -1], "behaviours": {"ModelRenderer": {"model": "cube"}}})");
    // Sizes here are in world units: the pad spans -3 to 3, and its lower half ends at z = 0,
    // between the two points checked beside the cube.
    Spawn(R"({"behaviours": {"Canvas": {"mode": "Flat"}, "RectTransform": {"size": 6},
                             "Image": {"color": "#00ff00", "fillDirection": "Up", "fillAmount": 0.5}}})");
    Draw();
    EXPECT_EQ(greenAt({2.8f, 0, -0.2f}), 255);
    EXPECT_EQ(greenAt({2.8f, 0, 0.2f}), 0);
    EXPECT_LT(greenAt({0, 0.5f, -1}), 80);

    Spawn(
        R"({"position": [0, 0.5, -1], "rotation": 90, "behaviours": {"Canvas": {"mode": "Billboard", "alwaysOnTop": true},
              "RectTransform": {"size": 1}, "Image": {"color": "#00ffff"}}})");
    Draw();
    EXPECT_EQ(greenAt({0, 0.5f, -1}), 255);
    // Blue comes from the billboard alone. Being as wide as it is high shows that it faces the
    // camera despite its own rotation.
    EXPECT_NEAR(Extent(&Pixel::b).width, Extent(&Pixel::b).height, 1);
}

TEST_F(UiDrawingTest, AScrollViewClipsItsWidgetsWhichLastOneFrame) {
    struct Panel final : Behaviour {
        void OnGui() override {
            float offset = 30;
            Gui& gui = Service<Gui>();
            gui.BeginScrollView({10, 0, 200, 100}, 500, offset);
            gui.Box({0, 50, 40, 400}, Color::Red());
            gui.Label({50, 50, 100, 40}, "<color=#00FF00>Ж</color>", {});
            gui.EndScrollView();
        }
    };
    auto& panel = _canvas.Add<Panel>();
    Step();
    Draw();
    // Here a unit is a pixel, counted from the top: the box starts at 50 - 30 = 20 and is cut at
    // the view's end at 100, so 80 remain, from 480 - 100 = 380 up.
    EXPECT_EQ(Extent(&Pixel::r), (Rect{10, 380, 40, 80}));
    EXPECT_TRUE((Rect{60, 420, 40, 40}).Contains(Extent(&Pixel::g).Center()));

    panel.SetEnabled(false);
    Step();
    EXPECT_EQ(Draw().drawCalls, 0);
}

}  // namespace
}  // namespace Engine
