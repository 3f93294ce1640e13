/*
 * Draws small scenes in an offscreen context and checks single pixels of the captured picture.
 * RendererTest spawns a sky and a camera and finds the pixel to look at by asking that camera
 * where a point of the world lies, so drawing and projection are tested against each other. A test
 * places its models, calls Draw, and then reads through At, which shows the last picture drawn.
 * LayersTest adds a second renderer that splits world and interface between two contexts, and
 * covers failed draws and lost contexts.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/app/debug_draw.h"
#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/render/model_icon.h"
#include "engine/render/model_renderer.h"
#include "engine/render/offscreen_context.h"
#include "tests/support/engine_test.h"

namespace Engine {

// Lets a failed comparison show a pixel as #rrggbbaa. GoogleTest finds it by the namespace of
// Pixel, so it has to stay outside the unnamed namespace.
void PrintTo(Pixel pixel, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

namespace {

// The colour matchers leave wide margins, because light and shade change the paint.
MATCHER(IsRed, "") {
    return arg.r > 140 && arg.g < 60 && arg.b < 60;
}
MATCHER(IsBlue, "") {
    return arg.b > 140 && arg.r < 60 && arg.g < 60;
}
MATCHER(IsWhite, "") {
    return arg.r > 215 && arg.g > 215 && arg.b > 215;
}

// The opaque black of the sky, seen where no model covers it.
constexpr Pixel kNothing{0, 0, 0, 255};

/// A camera that looks down at the origin from the south, before a black sky, with shadows falling towards +x.
class RendererTest : public EngineTest {
protected:
    RendererTest() {
        Service<Screen>() = {180, 320};
        ContentLibrary& library = Service<ContentLibrary>();
        // The cube stands on its origin, from 0 to 1 in height, and the floor has its top at 0 and
        // reaches 3 to each side.
        library.Supply("models/cube",
                       R"({"parts": {"root": [{"box": [1, 1, 1], "at": [0, 0.5, 0], "paint": "#ffffff"}]}})");
        library.Supply("models/floor",
                       R"({"parts": {"root": [{"box": [6, 3, 6], "at": [0, -1.5, 0], "paint": "#ffffff"}]}})");
        _sky = Spawn(R"({"behaviours": {"Environment": {"horizon": "#000000", "sunPitch": 45, "sunYaw": 90,
                                                        "groundMottle": 0}}})");
        // Looking down by 50 degrees from a height of 23 meets the ground 23 / tan(50) = 19.3
        // further on, which is the origin.
        _camera = Spawn(R"({"position": [0, 23, -19.3], "rotation": [50, 0, 0], "behaviours": {"Camera": {}}})")
                      .Find<Camera>();
    }

    static ModelRenderer& Place(std::string_view model, Vector3 at, Color color = Color::White(), bool still = false) {
        // Doubled braces are how fmt writes a single one; the two plain pairs take the model and
        // the flag.
        ModelRenderer& renderer =
            Spawn(fmt::format(R"({{"behaviours": {{"ModelRenderer": {{"model": "{}", "still": {}}}}}}})", model, still))
                .Get<ModelRenderer>();
        renderer.Object().SetPosition(at);
        renderer.SetColor(color);
        return renderer;
    }

    // Draws, keeps the picture for At, and fails the test on any GL error left by then.
    RenderStats Draw() {
        const RenderStats stats = _renderer.Draw();
        _picture = _renderer.Capture();
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
        return stats;
    }

    /// The pixel at which the camera says that a point of the world is.
    Pixel At(Vector3 world) const {
        // The fraction is cut off, so points should lie well inside a surface and not on its edge.
        const Vector3 point = _camera->WorldToScreenPoint(world);
        return _picture.At(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // The context comes before the renderer so that it is made first and destroyed last, and is
    // there for the renderer's whole life.
    OffscreenContext _context;
    Renderer _renderer;
    Picture _picture;
    Ref<SceneObject> _sky;
    Ref<Camera> _camera;
};

TEST_F(RendererTest, ModelsAreWhereTheCameraSaysInEveryShapeOfWindow) {
    Place("cube", {2, 0, 3}, Color::Red());
    Place("cube", {-2, 0, -1}, Color::Blue(), true);
    for (const Screen screen : {Screen{180, 320}, Screen{180, 420}, Screen{320, 180}}) {
        Service<Screen>() = screen;
        Draw();
        EXPECT_EQ(_picture.width, screen.width);
        EXPECT_THAT(At({2, 1, 3}), IsRed());
        EXPECT_THAT(At({-2, 1, -1}), IsBlue());
        EXPECT_EQ(At({-2, 1, 3}), kNothing);
        // The cube at x = 2 ends at 2.5, so 2.8 must already show the sky.
        EXPECT_EQ(At({2.8f, 1, 3}), kNothing);
    }
}

TEST_F(RendererTest, TintsAndGlowsReachOneRendererOnly) {
    // Grey leaves room for a glow to brighten it, where white would already be at the limit.
    const Color grey{0.4f, 0.4f, 0.4f};
    Place("cube", {-3, 0, 0}, grey);
    ModelRenderer& tinted = Place("cube", {-1, 0, 0}, grey);
    ModelRenderer& hit = Place("cube", {1, 0, 0}, grey);
    ModelRenderer& buffed = Place("cube", {3, 0, 0}, grey);
    Draw();
    const Pixel plain = At({-3, 1, 0});

    tinted.SetColor(Color::Red());
    hit.SetFloat(Material::PropertyId("_hitColorIntensity"), 1);
    buffed.SetFloat(Material::PropertyId("_buffColorIntensity"), 0.2f);
    Draw();
    EXPECT_EQ(At({-3, 1, 0}), plain);
    EXPECT_THAT(At({-1, 1, 0}), IsRed());
    EXPECT_GT(At({1, 1, 0}).b, plain.b + 60);
    EXPECT_GT(At({3, 1, 0}).r, plain.r + 10);
    EXPECT_LT(At({3, 1, 0}).b, plain.b + 7);
}

TEST_F(RendererTest, EachInstanceShowsItsOwnPose) {
    Service<ContentLibrary>().Supply("models/jack", R"({
        "joints": {"head": {"at": [0, 1, 0]}},
        "parts": {"root": [{"box": [1, 1, 1], "paint": "#0000ff"}], "head": [{"box": [1, 1, 1], "at": [0, 1, 0], "paint": "#ff0000"}]},
        "clips": {"Pop": {"length": 0.1, "keys": [["head", "move", [0, 0, 0, 0], [1, 0, 0, 4]]]}}})");
    // This one plays nothing and keeps its rest pose, with the head from 1.5 to 2.5 above the
    // ground.
    Place("jack", {-2, 0, 0}).Object().Add<Animator>();
    Place("jack", {2, 0, 0}).Object().Add<Animator>().Play("Pop");
    // The clip lasts 0.1 seconds, so after half a second the other head has made its whole way of
    // 4 along z, while the body stays.
    StepSeconds(0.5f);
    Draw();
    EXPECT_THAT(At({-2, 1.5f, 0}), IsRed());
    EXPECT_EQ(At({-2, 1.5f, 4}), kNothing);
    EXPECT_THAT(At({2, 0.5f, 0}), IsBlue());
    EXPECT_THAT(At({2, 1.5f, 4}), IsRed());
}

TEST_F(RendererTest, WhatStandsShadesTheGroundAwayFromTheSun) {
    Place("floor", {}, Color::White(), true);
    struct Case {
        const char* caster;
        float scale;
        bool still;
    };
    for (const Case test : {Case{"blob", 1, false}, Case{"outline", 2, false}, Case{"scenery", 1, true}}) {
        SCOPED_TRACE(test.caster);
        ModelRenderer& cube = Place("cube", {}, Color::White(), test.still);
        cube.Object().SetLocalScale(Vector3{1, 1, 1} * test.scale);
        // With the sun at 45 degrees a shadow is as long as its caster is tall. It covers x from
        // 0.5 to 1.5 times the scale, and 0.85 lies inside that.
        const Vector3 lee{0.85f * test.scale, 0, 0};
        Draw();
        EXPECT_LT(At(lee).r, 185);
        EXPECT_THAT(At(-lee), IsWhite());
        EXPECT_THAT(At({0, test.scale, 0}), IsWhite());

        cube.shadow = false;
        Draw();
        EXPECT_THAT(At(lee), IsWhite());
        // Put away, or this cube would still stand there in the next case.
        cube.Object().SetActive(false);
    }
}

TEST_F(RendererTest, SeeThroughModelsBlendFromBackToFront) {
    // The nearer cube is placed first, so drawing in order of placement would give the wrong
    // blend. Red over blue leaves 255 * 0.5 = 127 red and 255 * 0.5 * 0.5 = 64 blue; the other way
    // round the two would swap.
    Place("cube", {0, 2, -1.7f}, Color::Red().WithAlpha(0.5f));
    Place("cube", {0, 0, 0}, Color::Blue().WithAlpha(0.5f));
    Draw();
    EXPECT_NEAR(At({0, 1, 0}).r, 127, 15);
    EXPECT_NEAR(At({0, 1, 0}).b, 60, 15);
}

TEST_F(RendererTest, AMirroredModelKeepsItsOutsideAndItsLight) {
    // A negative scale turns the winding of the triangles round. If that were not allowed for, the
    // outer faces would be culled or lit from the wrong side, so both moving and still models are
    // tried.
    Place("cube", {-2, 0, 0}).Object().SetLocalScale({-1, 1, 1});
    Place("cube", {2, 0, 0}, Color::White(), true).Object().SetLocalScale({-1, 1, 1});
    Draw();
    EXPECT_THAT(At({-2, 1, 0}), IsWhite());
    EXPECT_THAT(At({2, 1, 0}), IsWhite());
}

TEST_F(RendererTest, ACrowdTakesNoMoreCallsThanOneAndWhatIsOutOfViewCostsNothing) {
    Place("cube", {});
    const RenderStats one = Draw();
    // The cubes overlap in steps of 0.01, the last at 2.99. The pixel read at 3.2 is therefore
    // covered only by the later ones, which shows that the end of the crowd is drawn too.
    for (int i = 0; i < 300; ++i) Place("cube", {static_cast<float>(i) * 0.01f, 0, 0});
    const RenderStats crowd = Draw();
    EXPECT_EQ(crowd.drawCalls, one.drawCalls);
    EXPECT_GE(crowd.triangles, one.triangles + 300 * 12);
    EXPECT_THAT(At({3.2f, 1, 0}), IsWhite());

    // One lies far to the side and one behind the camera, the second of them still, so that both
    // kinds are checked for culling.
    Place("cube", {40, 0, 0});
    Place("cube", {0, 0, -60}, Color::White(), true);
    EXPECT_EQ(Draw().triangles, crowd.triangles);
}

TEST_F(RendererTest, MergedSceneryFollowsChanges) {
    ModelRenderer& rock = Place("cube", {-2, 0, 0}, Color::Red(), true);
    // This first picture matters: the changes below must reach scenery that has already been drawn
    // once.
    Draw();
    rock.Object().SetPosition({2, 0, 0});
    rock.SetColor(Color::Blue());
    Draw();
    EXPECT_EQ(At({-2, 1, 0}), kNothing);
    EXPECT_THAT(At({2, 1, 0}), IsBlue());

    rock.Object().Destroy();
    Step();
    Draw();
    EXPECT_EQ(At({2, 1, 0}), kNothing);
}

TEST_F(RendererTest, TheNewestEnvironmentBringsASeaThatFoamsAtTheShore) {
    Place("floor", {}, Color::Red(), true);
    // The fixture's own environment is still active, so the sea shows only if the newer one wins.
    SceneObject& stage = Spawn(R"({"behaviours": {"Environment": {"sea": true, "seaLevel": -1, "deepWater": "#0000c0",
                                                                  "shallowWater": "#0000ff"}}})");
    Draw();
    EXPECT_THAT(At({}), IsRed());
    // The floor ends at z = -3, so this point at sea level is just off its edge, in the foam; z =
    // -7 is open water.
    EXPECT_THAT(At({0, -1, -3.12f}), IsWhite());
    EXPECT_GT(At({0, -1, -7}).b, At({0, -1, -7}).r + 90);

    // With the stage gone the first environment, with its black horizon and no sea, must take over
    // again.
    stage.SetActive(false);
    Draw();
    EXPECT_EQ(At({0, -1, -7}), kNothing);
}

TEST_F(RendererTest, SlantedEdgesAreSmoothed) {
    // The turn makes the edges cross the pixel rows at a slant. Pixels of a middling red are then
    // mixtures of cube and sky, which a picture without smoothing would lack.
    Place("cube", {}, Color::Red()).Object().SetEulerAngles({0, 20, 0});
    Draw();
    EXPECT_GT(std::ranges::count_if(_picture.pixels, [](Pixel pixel) { return pixel.r > 20 && pixel.r < 110; }), 20);
}

TEST_F(RendererTest, AScaledDownWorldIsStretchedOverTheScreenUnderASharpInterface) {
    Place("cube", {2, 0, 3}, Color::Red()).Object().SetEulerAngles({0, 20, 0});
    Place("cube", {-2, 0, -1}, Color::Blue(), true);
    Spawn(R"({"behaviours": {"Canvas": {}}, "children": [{"behaviours": {
        "RectTransform": {"position": [0, -250], "size": 150}, "Image": {"shape": "Star", "color": "#00ff00"}}}]})");
    // Collects the pixels of a rectangle around the star, to compare the interface from one
    // picture to the next.
    const auto greens = [&] {
        std::vector<Pixel> below;
        for (int y = 40; y < 120; ++y) {
            for (int x = 40; x < 140; ++x) below.push_back(_picture.At(x, y));
        }
        return below;
    };
    const auto blurredReds = [&] {
        return std::ranges::count_if(_picture.pixels, [](Pixel pixel) { return pixel.r > 10 && pixel.r < 120; });
    };
    Draw();
    const std::vector<Pixel> sharp = greens();
    // Makes sure that the star is there at all, as two empty rectangles would compare equal
    // further down.
    ASSERT_GT(std::ranges::count_if(sharp, [](Pixel pixel) { return pixel.g == 255; }), 400);
    const auto edges = blurredReds();

    for (const float share : {0.5f, 0.25f}) {
        SCOPED_TRACE(share);
        _renderer.SetSceneScale(share);
        Draw();
        EXPECT_EQ(_picture.width, 180);
        EXPECT_EQ(_picture.height, 320);
        EXPECT_THAT(At({2, 1, 3}), IsRed());
        EXPECT_THAT(At({-2, 1, -1}), IsBlue());
        EXPECT_EQ(At({-2, 1, 3}), kNothing);
        // Stretching widens the soft edges, so at least half as many pixels again must be blurred,
        // while the star stays the same to the pixel.
        EXPECT_GT(blurredReds(), edges * 3 / 2);
        EXPECT_EQ(greens(), sharp);
    }
    _renderer.SetSceneScale(1);
    Draw();
    EXPECT_EQ(blurredReds(), edges);
}

TEST_F(RendererTest, TheWorldIsSmoothedAtFullScaleAndStretchedBelowItWhateverSizeItHadBefore) {
    Place("cube", {2, 0, 3}, Color::Red()).Object().SetEulerAngles({0, 20, 0});
    const auto smoothed = [&] {
        return std::ranges::count_if(_picture.pixels, [](Pixel pixel) { return pixel.r > 20 && pixel.r < 110; });
    };
    Draw();
    const auto edges = smoothed();
    // The screen grows as the scale falls, and the world keeps the size it was smoothed at; then the other way.
    Service<Screen>() = {360, 640};
    // Half of 360 x 640 is 180 x 320, the size the world had before. A target judged by its size
    // alone would be kept, though it was made for smoothing.
    _renderer.SetSceneScale(0.5f);
    Draw();
    EXPECT_EQ(_picture.width, 360);
    EXPECT_THAT(At({2, 1, 3}), IsRed());
    Service<Screen>() = {180, 320};
    _renderer.SetSceneScale(1);
    Draw();
    // The way back is the same trap: equal size, but smoothing is wanted again.
    EXPECT_EQ(smoothed(), edges);
}

TEST_F(RendererTest, DebugLinesLastAFrameAndTheFlashCoversTheWorld) {
    Service<DebugDraw>().Line({0, 0, -3}, {0, 0, 3}, Color::Red());
    Draw();
    // The line runs up the middle of a picture 180 wide, between columns 89 and 90, so the two are
    // added and it may fall into either.
    EXPECT_GT(_picture.At(89, 160).r + _picture.At(90, 160).r, 200);

    // The step ends the frame and with it the line.
    Step();
    _camera->overlay = Color::Blue().WithAlpha(0.5f);
    Draw();
    EXPECT_EQ(_picture.At(89, 160).r + _picture.At(90, 160).r, 0);
    // Half of a full blue over black, 255 * 0.5 = 127, even in a corner where no model is.
    EXPECT_NEAR(_picture.At(5, 5).b, 127, 2);
}

TEST_F(RendererTest, AnIconShowsTheModelsFrontOnAClearBackground) {
    Service<ContentLibrary>().Supply("models/sign", R"({"parts": {"root": [
        {"box": [1, 1, 0.2], "at": [0, 5, 0], "paint": "#0000ff"}, {"box": [0.9, 0.5, 0.2], "at": [0, 5.2, 0.1], "paint": "#ff0000"}]}})");
    // The sign hangs 5 above its origin, so the icon must be framed by the bounds of the mesh. The
    // red plate sits on the +z side in the upper half, which tells front from back and top from
    // bottom.
    const Picture icon = RenderModelIcon(LoadAsset<Model>("sign")->Mesh(), 64);
    EXPECT_THAT(icon.At(32, 44), IsRed());
    EXPECT_THAT(icon.At(32, 16), IsBlue());
    EXPECT_EQ(icon.At(32, 16).a, 255);
    EXPECT_EQ(icon.At(0, 0), Pixel{});
}

TEST_F(RendererTest, APictureThatCannotBeWrittenSaysSo) {
    Draw();
    // The folder does not exist, so the file cannot be opened, and the failure must come out as an
    // exception.
    EXPECT_THROW(_picture.SavePng(ShippedContent() / "no such folder" / "shot.png"), std::runtime_error);
}

/// The world and the interface drawn each in a context of its own, as into a browser's two canvases: each context
/// draws into a picture of its own, where the window's would be.
class LayersTest : public RendererTest {
protected:
    LayersTest() {
        _world->Use();
        // The renderer calls these before it draws a layer. Besides switching the context, they
        // note which one is current and how large the world is to be, for the tests to check.
        _layered.DrawInLayers({.world =
                                   [this](Screen size) {
                                       _world->Use();
                                       _current = &*_world;
                                       _worldSize = size;
                                   },
                               .interface =
                                   [this] {
                                       _interface->Use();
                                       _current = &*_interface;
                                   }});
        Spawn(R"({"behaviours": {"Canvas": {}}, "children": [{"behaviours": {
            "RectTransform": {"position": [0, -250], "size": 150}, "Image": {"shape": "Star", "color": "#00ff00"}}}]})");
        Place("cube", {}, Color::Red());
    }

    /// Draws a picture into the window's layers, and reads what each holds: `_picture` the world's.
    void DrawLayers() {
        const auto read = [this](const OffscreenContext& context) {
            context.Use();
            EXPECT_EQ(glGetError(), GL_NO_ERROR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return Picture::ReadFramebuffer(kSize.width, kSize.height);
        };
        // The world's context must be the current one once the draw returns, which the next line
        // checks.
        _layered.Draw(Renderer::Into::Window);
        EXPECT_EQ(_current, &*_world);
        _picture = read(*_world);
        _shownInterface = read(*_interface);
        // Reading has left the interface's context current, so the state Draw promises is restored
        // for the next call.
        _world->Use();
    }

    /// Whether the interface's star shows, green, below the middle of its picture, where the world has nothing.
    static bool ShowsStar(const Picture& picture) { return picture.At(90, 70).g == 255; }

    static constexpr Screen kSize{180, 320};
    // Optional so that a test can replace a context in place with emplace; the address stays the
    // same, and comparisons with the current one go on working.
    std::optional<OffscreenContext> _world{kSize};
    std::optional<OffscreenContext> _interface{kSize};
    const OffscreenContext* _current = nullptr;
    Screen _worldSize{0, 0};
    // Declared after both contexts, and so destroyed before them.
    Renderer _layered;
    Picture _shownInterface;
};

TEST_F(LayersTest, EachLayerIsDrawnInItsOwnContextAndTheWorldsIsCurrentAfter) {
    DrawLayers();
    EXPECT_THAT(At({0, 1, 0}), IsRed());
    EXPECT_FALSE(ShowsStar(_picture));
    EXPECT_TRUE(ShowsStar(_shownInterface));
    // Where the interface has nothing, the world shows through it.
    EXPECT_EQ(_shownInterface.At(90, 200).a, 0);

    _layered.SetSceneScale(0.5f);
    DrawLayers();
    // Half of 180 x 320. The interface is expected to show its star as before.
    EXPECT_EQ(_worldSize.width, 90);
    EXPECT_EQ(_worldSize.height, 160);
    EXPECT_TRUE(ShowsStar(_shownInterface));
}

TEST_F(LayersTest, TheWorldsLabelsAllShowHoweverManyGlyphsAPictureHolds) {
    // More glyphs than the world's atlas first has room for: each is as large in it as on the screen's.
    Spawn(R"({"position": [0, 2, -2], "behaviours": {"Canvas": {"mode": "Billboard"}, "RectTransform": {"size": [9, 5]},
              "Label": {"text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789", "fontSize": 0.6,
                        "wrap": true}}})");
    DrawLayers();
    const Picture layered = _picture;
    Draw();
    // What the world shows in its layer is what it shows in a single picture, but for the interface's star, and but
    // for the last bit of a glyph's edge, which lies elsewhere in the atlas.
    int differing = 0;
    int white = 0;
    // Starts above the star, which the single picture has and the world's layer does not.
    for (int y = 130; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            const Pixel one = layered.At(x, y);
            const Pixel other = _picture.At(x, y);
            // Counts a pixel as differing once its three channels are off by more than 12
            // together.
            differing += std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) > 12;
            white += one.r > 215 && one.b > 215 ? 1 : 0;
        }
    }
    // A glyph left out would differ in a hundred pixels and more.
    EXPECT_LT(differing, 10);
    // Guards against two pictures that agree because neither shows the text.
    EXPECT_GT(white, 800);
}

TEST_F(LayersTest, AWorldThatCannotBeDrawnLeavesTheInterfaceDrawn) {
    // Reads a pixel in the middle of the interface's picture and then paints the whole of it blue.
    // The next reading thus tells whether something was drawn in between.
    const auto interfacePixel = [this] {
        _interface->Use();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Pixel pixel = Picture::ReadFramebuffer(kSize.width, kSize.height).At(90, 160);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        _world->Use();
        return pixel;
    };
    // Called for the blue alone; the pixel it returns is not needed.
    interfacePixel();
    // No driver draws a picture this large.
    Service<Screen>() = {40'000, 40'000};
    EXPECT_THROW(_layered.Draw(Renderer::Into::Window), std::runtime_error);
    EXPECT_EQ(_current, &*_world);
    // GL keeps error flags until they are read. Those of the failed draw must go, or DrawLayers
    // would report them below.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The interface cleared its picture to draw on it.
    EXPECT_EQ(interfacePixel(), Pixel{});

    // One failed picture must not spoil the renderer: at a normal size both layers come back.
    Service<Screen>() = kSize;
    DrawLayers();
    EXPECT_THAT(At({0, 1, 0}), IsRed());
    EXPECT_TRUE(ShowsStar(_shownInterface));
}

TEST_F(LayersTest, ALostContextIsSkippedAndMadeAnewWhenItComesBack) {
    DrawLayers();
    for (const Renderer::Layer layer : {Renderer::Layer::World, Renderer::Layer::Interface}) {
        SCOPED_TRACE(static_cast<int>(layer));
        // Marks one layer as lost while its context in fact still works, so the picture can be
        // read to see that it was left alone.
        _layered.Lose(layer);
        EXPECT_TRUE(_layered.IsLost(layer));
        // What the lost layer showed stays: nothing is drawn into it. The other is drawn.
        for (OffscreenContext* context : {&*_world, &*_interface}) {
            // Both pictures are painted blue, so whatever is still blue after the draw was not
            // touched.
            context->Use();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        _world->Use();
        DrawLayers();
        const bool world = layer == Renderer::Layer::World;
        EXPECT_EQ(_picture.At(90, 70), (world ? Pixel{0, 0, 255, 255} : _picture.At(90, 70)));
        // The star shows when it is the world that was lost, and is missing when it is the
        // interface.
        EXPECT_EQ(ShowsStar(_shownInterface), world);
        // A drawn interface is clear at this point, and a lost one keeps the blue.
        EXPECT_EQ(_shownInterface.At(90, 200), (world ? Pixel{} : Pixel{0, 0, 255, 255}));
        // A context given back has nothing in it, as a fresh one.
        (world ? _world : _interface).emplace(kSize);
        // The new context may be the interface's, so the world's is made current again before the
        // renderer goes on.
        _world->Use();
        // Only after this call is the layer drawn again, and it must then show its full content in
        // the empty context.
        _layered.Remake(layer);
        EXPECT_FALSE(_layered.IsLost(layer));
        DrawLayers();
        EXPECT_THAT(At({0, 1, 0}), IsRed());
        EXPECT_TRUE(ShowsStar(_shownInterface));
    }
}

}  // namespace
}  // namespace Engine
