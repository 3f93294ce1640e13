/*
 * Checks the shipped levels, from the stage table to the ground, enemies, cages and flag of each
 * stage. The first and the last test boot the game by themselves; each test between them hands
 * ForEachStage a lambda, which queries the scene through Every, TheOnly and First and measures
 * what it finds. Only the strength test carries a value from stage to stage, by capturing it. A
 * failed EXPECT lets a lambda go on, while a failed ASSERT returns from it.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/buildings/base/base_view.h"
#include "game/core/detection_area.h"
#include "game/core/instance_heap.h"
#include "game/economy/chests/chest_money_pack_view.h"
#include "game/mechanics/winner_flag/winner_flag_view.h"
#include "game/units/views/enemy.h"
#include "game/units/views/enemy_unit_area.h"
#include "game/units/villagers/locked_villager_view.h"
#include "tests/content/content_test.h"

namespace {

class ContentStagesTest : public ContentTest {
protected:
    static bool IsInBlast(const EnemyUnitArea& squad, Vector3 keg) {
        return std::ranges::all_of(squad.Units(), [keg](const Ref<Unit>& unit) {
            return Distance(PlaceOf(*unit), keg) < Config()._explosionDistance;
        });
    }

    /// How much there is to beat: the health of all enemies times their damage a second.
    static float Strength() {
        float health = 0;
        float damage = 0;
        for (const Enemy* enemy : Every<Enemy>()) {
            health += static_cast<float>(enemy->Health(enemy->ArmorLevel()));
            // One blow takes the rate and the duration together: 10 damage with a rate of 1.5 and
            // a duration of 0.5 adds 5 a second.
            damage += static_cast<float>(enemy->Damage(enemy->WeaponLevel())) /
                      (enemy->AttackRate() + enemy->AttackDuration());
        }
        // The sums are multiplied, not each enemy's own product, so numbers count twice over: one
        // enemy with 100 health and 5 damage a second makes 500, two of them 200 * 10 = 2000.
        return health * damage;
    }
};

TEST_F(ContentStagesTest, TheCampaignOpensWithOneStageAndIsLongEnoughToReplayWithRisingCaps) {
    Boot();
    EXPECT_GE(LastRow().LevelNumber, 4) << "replays draw from level numbers above 3";
    EXPECT_EQ(Table().Row(0).CountStageOfLevel, 1);
    EXPECT_EQ(Table().Row(0).MaxPlayerLevel, 3);
    for (int row = 1; row < Table().RowCount(); ++row) {
        // Only rows that open a level are held to a higher cap than the row above; later stages of
        // a level may repeat it.
        if (Table().Row(row).StageNumber > 0) continue;
        EXPECT_GT(Table().Row(row).MaxPlayerLevel, Table().Row(row - 1).MaxPlayerLevel) << "row " << row;
    }
}

TEST_F(ContentStagesTest, EachStageOfALevelIsAHarderFightThanTheLast) {
    float last = 0;
    ForEachStage([&last] {
        // The stage that opens a level need only have some strength, so a level may start easier
        // than the one before it ended. Later stages are held to the value kept outside the
        // lambda, which relies on the stages coming in table order.
        const bool opensLevel = Table().Row(User().userDataGameLevel().value).StageNumber == 0;
        EXPECT_GT(Strength(), opensLevel ? 0 : last);
        last = Strength();
    });
}

TEST_F(ContentStagesTest, TheGroundIsFlatWithTheHeroBehindTheLineAndTheEnemyBeyondIt) {
    ForEachStage([] {
        for (const BoxCollider* box : Every<BoxCollider>()) {
            if (box->Object().Layer() != Layers::kGround) continue;
            // The middle of the box's top face, taken through the object's transform so that its
            // position, turn and scale count. Unscaled, a centre at -0.5 with a height of 1 puts
            // it at the object's own height.
            EXPECT_NEAR(box->Object().TransformPoint(box->center + Vector3::Up() * (box->size.y / 2)).y, 0, 1e-3f)
                << box->Object().Path();
        }
        const float line = TheOnly<FrontBorder>().Line();
        EXPECT_LT(HeroStart().z, line);
        for (const Enemy* enemy : Every<Enemy>()) EXPECT_GT(PlaceOf(*enemy).z, line);

        const Pose& heap = TheOnly<InstanceHeap>().Object().WorldPose();
        EXPECT_EQ(heap.position, Vector3::Zero());
        EXPECT_EQ(heap.rotation, Quaternion::Identity());
        EXPECT_EQ(heap.scale, Vector3::One());
    });
}

TEST_F(ContentStagesTest, EveryEnemyCageAndFlagCanBeWalkedTo) {
    ForEachStage([] {
        for (const Enemy* enemy : Every<Enemy>())
            EXPECT_TRUE(CanWalkTo(PlaceOf(*enemy))) << testing::PrintToString(PlaceOf(*enemy));
        // A shut cage is an obstacle, but its area reaches further.
        for (const auto* cage : Every<LockedVillagerView>())
            EXPECT_TRUE(CanWalkInto(cage->PlayerDetectionArea->Bounds()));
        EXPECT_TRUE(CanWalkInto(First(GameMatcher::WinnerFlag()).bounds().value));
    });
}

TEST_F(ContentStagesTest, EveryZoneTakesTheHeroWhoIsSeenOnItsPad) {
    ForEachStage([] {
        std::vector<DetectionArea*> zones = Every<DetectionArea>();
        std::erase_if(zones, [](const DetectionArea* zone) { return !IsInStage(*zone); });
        ExpectZonesCoverTheirFootholdsApart(zones);
    });
}

TEST_F(ContentStagesTest, TheFlightsCrossCanBeSteeredOverEveryEnemy) {
    ForEachStage([] {
        const GameEntity& cross = First(GameMatcher::ElytraTargetCross());
        auto& body = cross.transform().value->Get<CharacterController>();
        for (const Enemy* enemy : Every<Enemy>()) {
            // Each enemy is tried from the cross's start, or one flight would begin where the last
            // one ended.
            body.Object().SetPosition(cross.startPoint().value);
            // The path is planned once, but each move aims from where the body really stands, so a
            // move cut short is made up in the next instead of shifting the rest.
            for (const Vector3 corner : Service<Navigation>().FindPath(PlaceOf(body), PlaceOf(*enemy)).corners)
                body.Move(corner - PlaceOf(body));
            EXPECT_LT(Distance(PlaceOf(body), PlaceOf(*enemy)), cross.elytraAttackRange().value);
        }
    });
}

TEST_F(ContentStagesTest, NoWanderingLeadsIntoTheSea) {
    ForEachStage([] {
        auto& walker = SceneObject::Create("Walker").Add<CharacterController>();
        auto& navigation = Service<Navigation>();
        const float end = PlaceOf(TheOnly<WinnerFlagView>()).z;
        for (float z = HeroStart().z; z < end; z += 2) {
            for (int degrees = 0; degrees < 360; degrees += 45) {
                // The walker is put back for each direction, so that each walk begins on walkable
                // ground and none depends on the one before.
                walker.Object().SetPosition(navigation.NearestWalkable({1, 0, z}));
                const Vector3 stride = Quaternion::Euler(0, static_cast<float>(degrees), 0) * Vector3::Forward();
                // The strides go straight ahead without asking the navigation for a path, so what
                // stops the walker short of the sea must be the scene itself.
                for (int i = 0; i < 20; ++i) walker.Move(stride);
                const Vector3 stop = PlaceOf(walker);
                ASSERT_LT(Distance(navigation.NearestWalkable(stop), stop), 2.0f) << stop.x << ", " << stop.z;
            }
        }
    });
}

TEST_F(ContentStagesTest, ASquadStandsAmongItsOwnUnitsAndOneKegReachesThemAll) {
    ForEachStage([] {
        // As it was written, since play takes the units out of their squads.
        const SceneObject& stage = Library().Prototype("streaming/levelandroid/" + TheOnly<GameLevelView>().Name());
        int inSquads = 0;
        for (const auto* squad : stage.FindAllInChildren<EnemyUnitArea>()) {
            SCOPED_TRACE(squad->Object().Name());
            ASSERT_TRUE(squad->IsReadyForGame());
            std::vector<SceneObject*> units;
            // The box starts as a point on the first unit, not at the origin, which would stretch
            // it over ground where nobody stands. A squad needs at least one unit for this.
            Bounds ranks{PlaceOf(*squad->Units().front()), {}};
            for (const Ref<Unit>& unit : squad->Units()) {
                units.push_back(&unit->Object());
                // Each unit widens the box by half a unit around its place, so units at x 0 and 3
                // span -0.5 to 3.5.
                ranks = ranks.Union(Bounds::FromSize(PlaceOf(*unit), Vector3::One()));
            }
            EXPECT_THAT(units, testing::ElementsAreArray(squad->Object().Children()));
            EXPECT_TRUE(ranks.Contains(PlaceOf(*squad)));
            EXPECT_TRUE(IsInBlast(*squad, PlaceOf(*squad)));
            inSquads += squad->Object().ChildCount();
        }
        // Without this a stage with no squads and no enemies could pass the two counts below.
        EXPECT_GT(inSquads, 0);
        EXPECT_EQ(std::ssize(Every<Enemy>()), inSquads);
        EXPECT_EQ(stage.Get<GameLevelView>().EnemyCount(), inSquads);
    });
}

TEST_F(ContentStagesTest, NoEnemyGuardsGroundAsFarBackAsTheWaitPoints) {
    ForEachStage([] {
        for (const Enemy* enemy : Every<Enemy>()) {
            EXPECT_GT(enemy->DefenseArea(), enemy->AttackRange());
            for (const GameEntity& point : All(GameMatcher::BotWaitPoint()))
                ASSERT_GT(Distance(PlaceOf(*enemy), PlaceOf(point)), enemy->DefenseArea());
        }
    });
}

TEST_F(ContentStagesTest, ThereIsOneFlagWithThreeEffectsAndGuardedCagesWhoseChestsStandApart) {
    ForEachStage([] {
        EXPECT_EQ(NamedBy(TheOnly<WinnerFlagView>(), "templates/stage/flag", "particleSystems").size(), 3U);
        const GameEntity& flag = First(GameMatcher::WinnerFlag());
        // Only the horizontal half-size counts: extents of 3 and 4 give 9 + 16 = 25, the squared
        // way from the centre to a corner, and the flag's distance must exceed that.
        EXPECT_GT(flag.flagDistance().value, flag.bounds().value.extents.WithY(0).SqrMagnitude())
            << "this is a squared distance, and the marker must turn before the hero stands on the flag";

        EXPECT_FALSE(Every<LockedVillagerView>().empty());
        std::vector<Vector3> chests;
        for (const auto* cage : Every<LockedVillagerView>()) {
            EXPECT_TRUE(cage->IsBound());
            EXPECT_FALSE(cage->enemyUnitAreas.empty());
            EXPECT_GT(cage->EmotionDistance, cage->PlayerDetectionArea->Bounds().extents.WithY(0).SqrMagnitude())
                << "this is a squared distance, and the villager must call before he is freed";
            const auto* chest = cage->Object().FindInChildren<ChestMoneyPackView>(Search::IncludeInactive);
            ASSERT_NE(chest, nullptr);
            // Each chest is compared with those gathered before it and joins them afterwards, so a
            // pair is measured once and no chest against itself.
            for (const Vector3 other : chests) EXPECT_GT(Distance(other, PlaceOf(*chest)), 3.0f);
            chests.push_back(PlaceOf(*chest));
        }
    });
}

TEST_F(ContentStagesTest, GroundCubesBelongToTheStageAndLieTwoApart) {
    ForEachStage([] {
        std::vector<Vector3> cubes;
        for (const BoxCollider* box : Every<BoxCollider>()) {
            if (box->Object().Layer() != Service<Layers>().Get("GroundCube")) continue;
            EXPECT_TRUE(IsInStage(*box)) << box->Object().Path();
            cubes.push_back(PlaceOf(*box));
        }
        EXPECT_FALSE(cubes.empty());
        for (const Vector3& cube : cubes) {
            // A lone cube keeps this infinity and so fails the check.
            float nearest = std::numeric_limits<float>::infinity();
            for (const Vector3& other : cubes) {
                // Cubes are told apart by address, not by position, so two on the same spot give a
                // distance of 0 and fail. Both loops must go by reference for this.
                if (&other != &cube) nearest = std::min(nearest, Distance(cube, other));
            }
            EXPECT_NEAR(nearest, 2, 1e-3f) << cube.x << ", " << cube.z;
        }
    });
}

TEST_F(ContentStagesTest, TheFirstKegEverThrownUnlocksACageWhichIsFreedBeforeTheNextIsReady) {
    BootToMenu();
    LoadStage(1);
    AppStateEntity().transitionGame(true);
    Step(5);
    GameEntity& launcher = First(GameMatcher::Launcher());
    EXPECT_TRUE(launcher.buildHide().value);

    launcher.isStartLaunch(true);
    const auto unlocked = GameMatcher::AllOf(GameMatcher::Villager(), GameMatcher::AllEnemyAroundIsDown());
    ASSERT_TRUE(StepUntil([&] { return !All(unlocked).empty(); }, 10));

    constexpr float kDawdling = 5;
    // Distance over speed gives seconds: 12 units at a speed of 4 take 3. With clips of 2 seconds
    // the timer would have to exceed 5 * (3 + 2) = 25.
    const float walk = Distance(PlaceOf(launcher), PlaceOf(First(unlocked))) / Hero().movementSpeed().value;
    EXPECT_GT(static_cast<float>(Config()._launchTimerSec),
              kDawdling * (walk + Every<LockedVillagerView>().front()->ClipsLength()));
}

}  // namespace
