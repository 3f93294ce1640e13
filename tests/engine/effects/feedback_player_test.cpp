/*
 * Checks feedback described in JSON: turning and punching a transform, flickering a renderer,
 * flashing the camera, spawning particles and sounding a clip. Each test spawns a player, calls
 * Play, advances the scene with Step and reads back the object, camera or audio output acted on.
 * Frame counts assume 60 steps a second and must change with the durations.
 */
#include "engine/effects/feedback_player.h"

#include "engine/audio/audio_output.h"
#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording.h"

namespace Engine {
namespace {

using Direction = FeedbackPlayer::Direction;
using testing::ElementsAre;
using testing::IsEmpty;

class FeedbackPlayerTest : public EngineTest {
protected:
    // The fields are spliced in as bare JSON members, without braces. The scale of 2 exposes a
    // player that resets to 1 instead of the scale it found.
    static FeedbackPlayer& SpawnPlayer(const std::string& fields) {
        return Spawn(R"({"scale": 2, "behaviours": {"FeedbackPlayer": {)" + fields + "}}}").Get<FeedbackPlayer>();
    }
};

TEST_F(FeedbackPlayerTest, ALidAskedInEveryFrameOpensOnceAndShutsAgain) {
    FeedbackPlayer& lid = SpawnPlayer(
        R"("motions": [{"target": ".", "property": "Rotation", "amount": [60, 0, 0], "duration": 0.5, "curve": [[0, 0], [1, 1]]}])");
    std::vector<Direction> ends;
    lid.finished.Add([&](Direction direction) { ends.push_back(direction); });
    const auto ask = [&](Direction direction, int frames) {
        const std::size_t endsBefore = ends.size();
        for (int frame = 0; frame < frames && ends.size() == endsBefore; ++frame) {
            lid.Play(direction);
            Step();
        }
        return lid.Object().LocalEulerAngles().x;
    };

    // 60 degrees in 30 frames is 2 a frame: 15 frames give 30, 5 back give 20, then 20 of the 25
    // are enough to open and 30 of the 35 to shut.
    EXPECT_NEAR(ask(Direction::Forwards, 15), 30, 0.01f);
    EXPECT_NEAR(ask(Direction::Backwards, 5), 20, 0.01f) << "it turns round where it is";
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_NEAR(ask(Direction::Forwards, 25), 60, 0.01f);
    EXPECT_EQ(ask(Direction::Backwards, 35), 0);
    EXPECT_THAT(ends, ElementsAre(Direction::Forwards, Direction::Backwards));
}

TEST_F(FeedbackPlayerTest, PunchAndFlickerLeaveNoTraceEvenWhenCutShort) {
    FeedbackPlayer& player = SpawnPlayer(R"("motions": [{"target": ".", "amount": 0.5, "duration": 0.3}])");
    ModelRenderer& renderer = player.Object().Add<ModelRenderer>();
    renderer.SetColor(Color::Blue());
    player.AddFlicker(renderer, 0.3f, 0.06f, Color::Red());

    player.Play();
    Step(3);
    // Above 2 + 0.5, so the amount counts as a share of the scale, towards 2 * 1.5 = 3.
    EXPECT_GT(player.Object().LocalScale().x, 2.8f);
    EXPECT_EQ(renderer.GetColor(), Color::Red());
    // Intervals of 0.06 s alternate the colours: 3 frames (0.05 s) fall in the first, red, and 6
    // (0.1 s) in the second, blue.
    Step(3);
    EXPECT_EQ(renderer.GetColor(), Color::Blue());
    Step(15);
    EXPECT_EQ(player.Object().LocalScale(), Vector3::One() * 2);

    player.Play();
    Step(3);
    // No Step follows, so switching off must itself put back scale and colour.
    player.Object().SetActive(false);
    EXPECT_EQ(player.Object().LocalScale(), Vector3::One() * 2);
    EXPECT_EQ(renderer.GetColor(), Color::Blue());
}

TEST_F(FeedbackPlayerTest, FlashesAndSpawnsParticlesAtThePositionOncePerCooldown) {
    Service<ContentLibrary>().Supply("templates/pop", R"({"behaviours": {"ParticleEffect": {"burst": 1}}})");
    const Camera& camera = Spawn(R"({"behaviours": {"Camera": {}}})").Get<Camera>();
    FeedbackPlayer& player =
        SpawnPlayer(R"("cooldown": 0.25, "flash": {"color": "#ff0000"}, "spawnedParticles": ["pop"])");

    // 20 frames last 0.33 s, so with a cooldown of 0.25 s only the plays at frames 0 and 15 count.
    for (int frame = 0; frame < 20; ++frame) {
        player.Play({1, 2, 3});
        Step();
    }
    const std::vector<ParticleEffect*> effects = FindObjectsOfType<ParticleEffect>();
    ASSERT_EQ(effects.size(), 2U);
    EXPECT_EQ(effects[0]->Object().Position(), (Vector3{1, 2, 3}));
    EXPECT_GT(camera.overlay.a, 0.3f);

    StepSeconds(1.5f);
    EXPECT_THAT(FindObjectsOfType<ParticleEffect>(), IsEmpty());
    EXPECT_EQ(camera.overlay.a, 0);
}

TEST_F(FeedbackPlayerTest, ASoundClimbsThroughAQuickRunAndStartsLowAfterAPause) {
    AudioOutput& output = Service<AudioOutput>();
    output.OpenLoopback();
    FeedbackPlayer& player = SpawnPlayer(
        R"("sounds": [{"climb": 12, "maxClimb": 12, "clip": {"tracks": [{"instrument": {"sustain": 1}, "step": 0.3, "phrases": ["A4"]}]}}])");
    const auto playAfter = [&](float pause) {
        StepSeconds(pause);
        // Renders a second of sound and drops it, to keep the earlier note out of the reading.
        output.Record(1);
        player.Play();
        return Frequency(output.Record(0.1f));
    };

    // 12 semitones double 440 Hz to 880; maxClimb holds the third note there, and a pause of 1 s
    // undoes the climb.
    EXPECT_NEAR(playAfter(0), 440, 15);
    EXPECT_NEAR(playAfter(0.1f), 880, 15);
    EXPECT_NEAR(playAfter(0.1f), 880, 15);
    EXPECT_NEAR(playAfter(1), 440, 15);
}

}  // namespace
}  // namespace Engine
