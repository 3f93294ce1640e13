/*
 * Checks how particle effects emit, age and end. The tests start an effect, advance the scene,
 * then either ask the effect for its count or gather what would be drawn. That gathering takes in
 * the whole scene, so particles of several effects are counted together.
 */
#include "engine/effects/particle_effect.h"

#include "engine/content/content_library.h"
#include "engine/math/random.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class ParticleEffectTest : public EngineTest {
protected:
    static ParticleEffect& SpawnEffect(const std::string& fields) {
        return Spawn(R"({"position": [0, 5, 0], "behaviours": {"ParticleEffect": {)" + fields + "}}}")
            .Get<ParticleEffect>();
    }

    static std::vector<Particle> Drawn() {
        std::vector<Particle> particles;
        CollectParticles(Quaternion::Identity(), particles);
        return particles;
    }
};

TEST_F(ParticleEffectTest, ABurstIsNotRepeatedWhileTheEffectRuns) {
    ParticleEffect& effect = SpawnEffect(R"("duration": 0.5, "burst": 7, "lifetime": 1)");
    // These are 25 of the 30 frames that 0.5 s lasts, so each Play after the first finds the
    // effect still running.
    for (int frame = 0; frame < 25; ++frame) {
        effect.Play();
        Step();
    }
    EXPECT_THAT(Drawn(), SizeIs(7));

    // Frame 35 is past the duration but within the lifetime of 1 s, so a new burst joins the old
    // one: 7 + 7 = 14.
    Step(10);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    Step();
    EXPECT_EQ(effect.ParticleCount(), 14);

    StepSeconds(1.1f);
    EXPECT_THAT(Drawn(), IsEmpty());
    // Holds only while nothing has drawn from the shared source, whose first number is that of
    // seed 1.
    EXPECT_EQ(Random().Next(), RandomSource(1).Next()) << "the rules' numbers are left alone";
}

TEST_F(ParticleEffectTest, ALoopEmitsAtItsRateUntilStoppedAndDeactivatingClearsIt) {
    ParticleEffect& effect =
        SpawnEffect(R"("duration": 0.3, "looping": true, "playOnEnable": true, "rate": 20, "lifetime": 1)");
    StepSeconds(3);
    // 20 a second, each living 1 s, keep about 20 alive. Stop ends the emission only, so half are
    // left after 0.5 s.
    EXPECT_NEAR(effect.ParticleCount(), 20, 1);

    effect.Stop();
    StepSeconds(0.5f);
    EXPECT_NEAR(effect.ParticleCount(), 10, 1);

    effect.Object().SetActive(false);
    effect.Play();
    EXPECT_THAT(Drawn(), IsEmpty());
    EXPECT_FALSE(effect.IsPlaying());
    effect.Object().SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, AParticleFliesGrowsAndFadesOverItsLife) {
    ParticleEffect& effect =
        SpawnEffect(R"("burst": 1, "lifetime": 1, "facing": "Flat", "velocity": [2, 0, 0], "gravity": 8,
        "startSize": 2, "sizeOverLife": [[0, 1], [1, 3]], "startColor": "#ff0000", "colorOverLife": ["#ffffff", "#ffffff00"])");
    effect.Play();
    Step();
    // Changes made after birth must not reach the particle: it keeps its start size and its place
    // in the world.
    effect.startSize = 0;
    effect.Object().SetPosition({100, 5, 0});
    Step(30);

    const Particle particle = Drawn().at(0);
    // At 0.5 s, x = 2 * 0.5 = 1 and y = 5 - 8 * 0.25 / 2 = 4. The size is 2 * 2 = 4, of which
    // right and up each span half; Flat lays up along z.
    EXPECT_THAT(particle.position, IsNear({1, 4, 0}));
    EXPECT_THAT(particle.right, IsNear({2, 0, 0}));
    EXPECT_THAT(particle.up, IsNear({0, 0, 2}));
    EXPECT_EQ(particle.color.WithAlpha(1), Color::Red());
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-3f);

    effect.attached = true;
    effect.Object().SetLocalScale(Vector3::One() * 2);
    // Once attached, the offset {1, -1, 0} from the birthplace is doubled by the scale and added
    // to {100, 5, 0}.
    EXPECT_THAT(Drawn().at(0).position, IsNear({102, 3, 0}));
    EXPECT_THAT(Drawn().at(0).right, IsNear({4, 0, 0}));
}

TEST_F(ParticleEffectTest, AThrowawayEffectWaitsForItsChildren) {
    const Ref<SceneObject> object = Spawn(R"({
        "behaviours": {"ParticleEffect": {"duration": 0.1, "burst": 1, "lifetime": 0.1, "destroyWhenDone": true}},
        "children": [{"behaviours": {"ParticleEffect": {"duration": 0.6, "delay": 0.5, "burst": 3, "lifetime": 0.5}}}]})");
    StepSeconds(1);
    ASSERT_TRUE(object) << "it has not played yet";

    object->Get<ParticleEffect>().Play();
    StepSeconds(0.3f);
    // The parent's particle is dead and the child still waits out its delay: nothing is drawn, yet
    // the object must survive.
    EXPECT_THAT(Drawn(), IsEmpty());
    StepSeconds(0.5f);
    EXPECT_THAT(Drawn(), SizeIs(3));
    StepSeconds(0.3f);
    EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, EveryEffectOfTheKitShowsSomethingAndLeavesNothingWhenStopped) {
    const std::vector<std::string> files = Service<ContentLibrary>().List("templates/effects");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const Ref<ParticleEffect> effect = Instantiate(Service<ContentLibrary>().Prototype(file)).Get<ParticleEffect>();
        effect->Play();
        std::size_t most = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            // The peak counts, as an effect may emit late or be over by the last frame.
            most = std::max(most, Drawn().size());
        }
        EXPECT_GT(most, 0U) << file;

        effect->Stop();
        StepSeconds(2);
        EXPECT_THAT(Drawn(), IsEmpty()) << file;
    }
}

}  // namespace
}  // namespace Engine
