/*
 * Checks what the player sees of a unit: its throw and tint when hit, its walking blend, its gear,
 * its buff glow and its health bar. The tests change the unit's entity, step the game, and then
 * read the named parts of its scene object. Most of them also check that the look goes back to
 * what it was, since a trace left behind would show on the unit later.
 */
#include "engine/navigation/path_agent.h"
#include "game/units/combat/hits.h"
#include "game/units/views/enemy.h"
#include "tests/game/units/battlefield_test.h"

namespace {

class UnitViewsTest : public BattlefieldTest {
protected:
    static const ModelRenderer& Look(const GameEntity& unit, std::string_view name) {
        return PartOf(unit, name).Get<ModelRenderer>();
    }
};

TEST_F(UnitViewsTest, AHitThrowsAUnitBackByItsKindButNotAgainInMidAir) {
    // The ally is thrown towards -z and the enemies towards +z. Archers and ogres have no throw at
    // all, so they must not move or leave the ground.
    const struct {
        const char* kind;
        float landing, height;
    } cases[] = {
        {"ally_warrior", -Config().strongPush, 1.5f},
        {"alchemist", Config().strongPush, 1.5f},
        {"beetle", Config().mediumPush, 1},
        {"enemy_archer", 0, 0},
        {"ogre", 0, 0},
    };
    for (const auto& c : cases) {
        const GameEntity& unit = PlaceDummy(c.kind, {});
        Step();  // in which an enemy turns to face the base
        float highest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // The second hit comes at frame 15, while the unit is still in the air. A landing at
            // one push's distance shows that it added nothing.
            if (frame == 0 || frame == 15) CreateHit(game(), IdOf(unit), 1);
            Step();
            highest = std::max(highest, PositionOf(unit).y);
        }
        EXPECT_THAT(PositionOf(unit), IsNear({0, 0, c.landing})) << c.kind;
        EXPECT_NEAR(highest, c.height, 0.05f) << c.kind;
        EXPECT_FALSE(unit.isTweenAnimationPlaying());
    }
}

TEST_F(UnitViewsTest, AHitTintsAUnitAndItsGearForAMomentButNeverABat) {
    const GameEntity& warrior = PlaceDummy("enemy_warrior", {});
    const GameEntity& bat = PlaceDummy("bat", {});
    CreateHit(game(), IdOf(warrior), 1);
    CreateHit(game(), IdOf(bat), 1);
    Step();
    for (const char* part : {"Figure", "Weapon", "Helmet"}) EXPECT_LT(Look(warrior, part).GetColor().g, 0.1f) << part;
    // The bat keeps its color, but it does show the hit through its particles.
    EXPECT_EQ(Look(bat, "Figure").GetColor(), Color::White());
    EXPECT_TRUE(PartOf(bat, "Hit").Get<ParticleEffect>().IsPlaying());

    StepSeconds(0.25f);
    EXPECT_EQ(Look(warrior, "Figure").GetColor(), Color::White());
}

TEST_F(UnitViewsTest, AFigureWalksOrFliesAsFastAsItsUnitGoes) {
    // Each kind has its own name for the animator's blend value, and both must equal the unit's
    // velocity ratio in every frame.
    for (const auto& [kind, blend] : {std::pair{"ally_warrior", "Move"}, std::pair{"dragon", "MoveZ"}}) {
        SCOPED_TRACE(kind);
        GameEntity& unit = PlaceDummy(kind, {});
        const Animator& animator = PartOf(unit, "Figure").Get<Animator>();
        PathAgent& agent = *unit.richAiPath().value;
        agent.SetEnabled(true);
        agent.SetDestination({0, 0, 20});
        float fastest = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            fastest = std::max(fastest, unit.velocityRatio().value);
            ASSERT_EQ(animator.GetFloat(blend), unit.velocityRatio().value);
        }
        // Without this, a unit that never set off would pass, since 0 equals 0 in every frame.
        EXPECT_GT(fastest, 0.5f);
    }
}

TEST_F(UnitViewsTest, GearShowsItsLevel) {
    GameEntity& bot = Place("ally_warrior", {});
    // The material of the first level is kept for two comparisons: it must change with the new
    // level and be back once the bot has died.
    const Asset<Material> firstWeapon = Look(bot, "Weapon").GetMaterial();
    const ParticleEffect& sparkle = PartOf(bot, "New weapon").Get<ParticleEffect>();
    EXPECT_FALSE(PartOf(bot, "Helmet").IsActiveSelf() || sparkle.IsPlaying());

    bot.ReplaceArmorLevel(1);
    bot.ReplaceWeaponLevel(1);
    Step();
    EXPECT_TRUE(PartOf(bot, "Helmet").IsActiveSelf() && sparkle.IsPlaying());
    EXPECT_NE(Look(bot, "Weapon").GetMaterial(), firstWeapon);

    Kill(bot);
    EXPECT_EQ(Look(bot, "Weapon").GetMaterial(), firstWeapon);
}

TEST_F(UnitViewsTest, ABuffLeavesNoTraceHoweverShortItWas) {
    GameEntity& bot = Place("ally_warrior", {});
    const auto glow = [&] { return Look(bot, "Figure").GetFloat(GameConfig::BuffColorIntensity); };
    // After 2 frames the buff is cut off almost as it starts, and after 60 it has had a full
    // second at 60 frames a second. The same bot serves both passes, so anything left by the first
    // would carry over into the second.
    for (const int frames : {2, 60}) {
        bot.isBuffActivate(true);
        Step(frames);
        EXPECT_GT(glow(), 0.0f);
        EXPECT_GT(bot.transform().value->LocalScale().x, 1.0f);

        bot.isBuffDeactivate(true);
        StepSeconds(1);
        EXPECT_EQ(glow(), 0.0f);
        EXPECT_THAT(bot.transform().value->LocalScale(), IsNear(Vector3::One()));
        EXPECT_THAT(PartOf(bot, "Buff badge").LocalScale(), IsNear(Vector3::Zero()));
    }
}

TEST_F(UnitViewsTest, AnOgreShowsItsHealthUntilItDies) {
    GameEntity& ogre = PlaceDummy("ogre", {});
    const Image& fill = PartOf(ogre, "Fill").Get<Image>();
    EXPECT_TRUE(fill.IsActiveAndEnabled());
    EXPECT_EQ(fill.FillAmount(), 1.0f);

    // The exact 0.5 below needs a starting health that halves without a remainder.
    CreateHit(game(), IdOf(ogre), ogre.health().value / 2);
    Step();
    EXPECT_EQ(fill.FillAmount(), 0.5f);

    Kill(ogre);
    EXPECT_FALSE(fill.IsActiveAndEnabled());
}

}  // namespace
