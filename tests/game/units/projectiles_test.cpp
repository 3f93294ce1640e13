/*
 * Shoots arrows, spit and bursts at placed units and follows them from launch to release. Shoot
 * sets up a shooter whose damage and accuracy are known, and gives the projectile that its one
 * frame creates; Land steps until that projectile is marked as arrived. Wounds are read one frame
 * after the landing, because that is when the damage is dealt. What the tests hold afterwards is a
 * reference to the entity and often to its scene object, so that the release of both can be seen.
 */
#include "game/core/game_tools.h"
#include "game/units/views/bot.h"
#include "tests/game/units/battlefield_test.h"

namespace {

class ProjectilesTest : public BattlefieldTest {
protected:
    enum class Luck { Hit, Miss };

    /// Runs the frame in which a shooter of that kind, standing at the origin, shoots; answers the projectile.
    EntityRef<GameEntity> Shoot(std::string_view kind, const GameEntity& target, Luck luck) {
        GameEntity& shooter = PlaceDummy(kind, {});
        // 6 of damage and 1 of buff make the 7 that the tests expect, so a hit that forgets either
        // part shows.
        shooter.ReplaceDamage(kDamage - 1);
        shooter.ReplaceBuffDamage(1);
        // A constant curve takes the chance out of the shot: 1 always misses and 0 always hits.
        shooter.ReplaceAccuracyCurve(Curve::Constant(luck == Luck::Miss ? 1.0f : 0.0f));
        StrikeNow(shooter, target);
        Step();
        EXPECT_FALSE(shooter.hasAttackRangeTarget());
        // Landed projectiles stay in the group for some seconds, so they are filtered out. Only
        // one projectile may be in flight when this is asked.
        return All(GameMatcher::Projectile().NoneOf(GameMatcher::ProjectileReachedDistance())).GetSingleEntity();
    }

    void Land(const GameEntity& projectile) {
        // A failed ASSERT leaves only this method; the test that called it goes on.
        ASSERT_TRUE(StepUntil([&] { return projectile.isProjectileReachedDistance(); }, 3));
    }

    static constexpr int kDamage = 7;
};

TEST_F(ProjectilesTest, AnArrowFollowsItsTargetHurtsAFrameAfterLandingAndSticks) {
    const GameEntity& hero = PlaceHero({0, 0, 6});
    const auto arrow = Shoot("enemy_archer", hero, Luck::Hit);
    const Ref<SceneObject> object = arrow->transform().value;
    // The arrow has already flown for one frame, the one in which Shoot created it.
    EXPECT_EQ(arrow->projectileFlyTime().value, Time::DeltaTime());

    MoveTo(hero, {3, 0, 5});
    Land(*arrow);
    EXPECT_THAT(object->Position().WithY(0), IsNear({3, 0, 5}));
    EXPECT_THAT(object->Position().y, testing::AllOf(testing::Ge(1.25f), testing::Le(2.0f)));
    EXPECT_EQ(Wounds(hero), 0);
    Step();
    EXPECT_EQ(Wounds(hero), kDamage);

    MoveTo(hero, {9, 0, 9});
    // The arrow goes along with its target while it sticks. It is still there after 4.9 seconds
    // and gone after 5.1.
    StepSeconds(4.9f);
    EXPECT_THAT(object->Position().WithY(0), IsNear({9, 0, 9}));
    StepSeconds(0.2f);
    EXPECT_FALSE(object || arrow->isEnabled());
}

TEST_F(ProjectilesTest, AMissedArrowLiesBesideItsTargetThenSinksAndIsReleased) {
    const GameEntity& hero = PlaceHero({0, 0, 6});
    const auto arrow = Shoot("enemy_archer", hero, Luck::Miss);
    const Ref<SceneObject> object = arrow->transform().value;
    Land(*arrow);
    EXPECT_LE(Distance(object->Position(), {0, 0, 6}), 1.5f);

    // A missed arrow lies on the ground at first, is 2 below it after 7.9 seconds, and has been
    // released by 8.1.
    StepSeconds(2.9f);
    EXPECT_EQ(object->Position().y, 0.0f);
    StepSeconds(5);
    EXPECT_NEAR(object->Position().y, -2, 0.01f);
    StepSeconds(0.2f);
    EXPECT_FALSE(object || arrow->isEnabled());
    EXPECT_EQ(Wounds(hero), 0);
}

TEST_F(ProjectilesTest, AnArrowIsReleasedWhateverBecomesOfItsTarget) {
    enum class Fate { DiesInFlight, VanishesInFlight, VanishesWithTheArrowInIt };
    for (const Fate fate : {Fate::DiesInFlight, Fate::VanishesInFlight, Fate::VanishesWithTheArrowInIt}) {
        GameEntity& bot = PlaceDummy("ally_archer", {0, 0, 6});
        const auto arrow = Shoot("enemy_archer", bot, Luck::Hit);
        MoveTo(bot, {2, 0, 6});
        // The arrow needs this frame to see its target at the new place. When the target then dies
        // or vanishes, the arrow still lands there.
        Step();
        if (fate == Fate::DiesInFlight) Kill(bot);
        if (fate == Fate::VanishesInFlight) bot.Destroy();
        Land(*arrow);
        EXPECT_THAT(arrow->position().value.WithY(0), IsNear({2, 0, 6}));
        if (fate == Fate::VanishesWithTheArrowInIt) bot.Destroy();

        StepSeconds(5.1f);
        EXPECT_FALSE(arrow->isEnabled());
    }
}

TEST_F(ProjectilesTest, NoArrowHangsInTheAirAboveABeetleOrACorpse) {
    GameEntity& beetle = PlaceDummy("beetle", {0, 0, 6});
    const auto stuck = Shoot("ally_archer", beetle, Luck::Hit);
    Land(*stuck);
    StepSeconds(1);
    // The bounds lie below the 1.25 to 2 at which an arrow sticks in the hero, since a beetle is
    // lower.
    EXPECT_THAT(PositionOf(*stuck).y, testing::AllOf(testing::Gt(0.3f), testing::Lt(0.9f)));

    // The second arrow is in the air when the beetle dies. Both the stuck one and the late one
    // must come down to the ground.
    const auto late = Shoot("ally_archer", beetle, Luck::Hit);
    Kill(beetle);
    Land(*late);
    StepSeconds(0.5f);
    EXPECT_NEAR(PositionOf(*stuck).y, 0, 0.2f);
    EXPECT_NEAR(PositionOf(*late).y, 0, 0.2f);
}

TEST_F(ProjectilesTest, ABurstHurtsEveryOpponentAroundItHoweverItWasAimed) {
    const struct {
        const char* shooter;
        bool hurtsEnemies;
    } cases[] = {{"alchemist", false}, {"bat", false}, {"dragon", true}};
    const GameEntity& hero = PlaceHero({0, 0, 6});
    const GameEntity& bot = PlaceDummy("stone_giant", {0, 0, 6});
    const GameEntity& enemy = PlaceDummy("ogre", {0, 0, 6});
    // The far pair stands 4 away from the burst, beyond its range of 2, and must stay unhurt
    // through all six shots.
    const GameEntity& farBot = PlaceDummy("stone_giant", {0, 0, 10});
    const GameEntity& farEnemy = PlaceDummy("ogre", {0, 0, 10});

    for (const auto& c : cases) {
        for (const Luck luck : {Luck::Hit, Luck::Miss}) {
            SCOPED_TRACE(c.shooter);
            // The same units take every shot and their wounds add up, so each shot is measured
            // against the count before it.
            const int heroBefore = Wounds(hero), botBefore = Wounds(bot), enemyBefore = Wounds(enemy);
            const auto projectile = Shoot(c.shooter, c.hurtsEnemies ? enemy : hero, luck);
            projectile->ReplaceProjectileDamageRange(2);
            Land(*projectile);
            Step();

            EXPECT_EQ(Wounds(hero) - heroBefore, c.hurtsEnemies ? 0 : kDamage);
            EXPECT_EQ(Wounds(bot) - botBefore, c.hurtsEnemies ? 0 : kDamage);
            EXPECT_EQ(Wounds(enemy) - enemyBefore, c.hurtsEnemies ? kDamage : 0);
            // The model is hidden once the burst has happened, although the projectile itself
            // lives on for a while.
            EXPECT_FALSE(projectile->transform().value->FindDescendant("Model")->IsActiveSelf());
        }
    }
    EXPECT_EQ(Wounds(farBot) + Wounds(farEnemy), 0);
    StepSeconds(10.1f);
    EXPECT_TRUE(All(GameMatcher::Projectile()).empty());
}

TEST_F(ProjectilesTest, SpitFliesToWhereItsTargetStoodSoItCanBeDodged) {
    const GameEntity& hero = PlaceHero({0, 0, 6});
    const auto spit = Shoot("bat", hero, Luck::Hit);
    // The hero steps 5 aside after the shot. Unlike an arrow, the spit keeps the point it was
    // aimed at.
    MoveTo(hero, {5, 0, 6});
    Land(*spit);
    Step();

    EXPECT_THAT(PositionOf(*spit), IsNear({0, 0, 6}));
    EXPECT_EQ(Wounds(hero), 0);
}

TEST_F(ProjectilesTest, ARequestForSomethingThatIsNoProjectileIsDropped) {
    GameEntity& request = game().CreateEntity();
    request.isRequestCreateGameElement(true);
    request.isProjectile(true);
    // The request has the parts of a projectile, but its prefab is a golem's. It must be dropped
    // without leaving a projectile entity behind.
    request.AddOriginalPrefab(Config().GolemPrefab);
    request.AddPosition({});
    request.AddProjectileTargetPosition({});
    request.AddProjectileTargetId(0);
    request.AddDamage(1);
    Step();

    EXPECT_TRUE(All(GameMatcher::Projectile()).empty());
}

}  // namespace
