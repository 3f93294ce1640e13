/*
 * Loads the stages of the level table one after another and checks properties of the shipped
 * layouts: that targets can be reached, that squads and cages are placed well, and that the ground
 * is closed off. A stage is asked for by writing its row to the user data and raising an event,
 * after which frames must pass before the scene holds it. The checks then search the live scene
 * for objects, and use navigation for paths and a character controller for physical movement. The
 * last test compares the home island's look before, during and after such a change.
 */
#include "engine/navigation/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/render/environment.h"
#include "engine/render/model_renderer.h"
#include "game/core/configs/game_config.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/scenery/island_theme.h"
#include "game/units/views/enemy_unit_area.h"
#include "game/units/views/unit.h"
#include "game/units/villagers/locked_villager_view.h"
#include "tests/support/game_test.h"

namespace {

using Engine::Environment;
using Engine::Navigation;

class StagesTest : public GameTest {
protected:
    static const GameLevelsConfigData& Table() { return ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>(); }

    static void AskForStage(int row) {
        User().ReplaceUserDataGameLevel(row);
        game().CreateEntity().eventLoadNextGameLevel(true);
    }

    // Runs the check once for each row of the table, with that stage loaded. A failed assertion
    // inside the check ends it for that stage only, while one in this loop ends the whole run.
    void ForEachStage(const std::function<void()>& check) {
        BootToMenu();
        for (int row = 0; row < Table().RowCount(); ++row) {
            // Adds the stage's name to any failure that the check reports.
            SCOPED_TRACE(Table().Row(row).LevelName);
            AskForStage(row);
            Step(4);
            // Makes sure that the wanted stage has replaced the one before, or the check would
            // judge the wrong layout.
            ASSERT_EQ(FindObjectOfType<IslandTheme>()->Object().Name(), Table().Row(row).LevelName);
            check();
        }
    }

    /// How near to `goal` a walk from the base comes.
    static float Approach(Vector3 goal) {
        // The distance is taken from the last corner of the path, so a path that ends short of the
        // goal gives the gap that is left. A goal that is reached gives about 0.
        const Vector3 start = Hero().position().value;
        return Distance(Engine::Service<Navigation>().FindPath(start, goal).corners.back(), goal);
    }

    static Vector3 FlagPosition() { return First(GameMatcher::WinnerFlag()).bounds().value.center; }
};

TEST_F(StagesTest, EveryEnemyCageAndFlagCanBeWalkedTo) {
    ForEachStage([] {
        for (const Unit* enemy : FindObjectsOfType<Unit>()) {
            const Vector3 spot = enemy->Object().Position();
            if (spot.z > 0) {
                EXPECT_LT(Approach(spot), 0.2f) << spot.x << ", " << spot.z;
            }
        }
        // A shut cage is an obstacle, but its area reaches further.
        for (const auto* cage : FindObjectsOfType<LockedVillagerView>()) {
            EXPECT_LT(Approach(cage->Object().Position()), 2.2f);
        }
        // The flag's height is set to 0, as it would otherwise count towards the distance from a
        // path on the ground.
        EXPECT_LT(Approach({FlagPosition().x, 0, FlagPosition().z}), 1.0f);
    });
}

TEST_F(StagesTest, AKegReachesAWholeSquadAndEveryCageIsGuardedAndApart) {
    ForEachStage([] {
        const float blast = ConfigsCatalogsManager::GetConfig<GameConfig>()._explosionDistance;
        for (const auto* squad : FindObjectsOfType<EnemyUnitArea>()) {
            EXPECT_TRUE(squad->IsReadyForGame());
            for (const Ref<Unit>& unit : squad->Units()) {
                // Measured from the squad's own position, so this holds for a blast at that spot
                // and not for one at its edge.
                EXPECT_LT(Distance(unit->Object().Position(), squad->Object().Position()), blast);
            }
        }
        const auto cages = FindObjectsOfType<LockedVillagerView>();
        EXPECT_FALSE(cages.empty());
        for (const auto* cage : cages) {
            EXPECT_FALSE(cage->enemyUnitAreas.empty());
            const auto isNear = [cage](const auto* other) {
                // A cage is at distance 0 from itself and must be left out, or every cage would
                // seem to have a neighbour.
                return other != cage && Distance(other->Object().Position(), cage->Object().Position()) <= 3;
            };
            EXPECT_FALSE(std::ranges::any_of(cages, isNear));
        }
    });
}

TEST_F(StagesTest, NoWanderingLeadsIntoTheSea) {
    ForEachStage([] {
        // The controller is moved by physics and does not follow the navigation data, so it can
        // expose a gap that a path would never use.
        auto& walker = SceneObject::Create("Walker").Add<Engine::CharacterController>();
        auto& navigation = Engine::Service<Navigation>();
        for (float z = -25; z < FlagPosition().z; z += 2) {
            for (int degrees = 0; degrees < 360; degrees += 45) {
                // Each direction starts afresh from walkable ground, since the last walk may have
                // ended up to 20 units away.
                walker.Object().SetPosition(navigation.NearestWalkable({1, 0, z}));
                const Vector3 stride = Quaternion::Euler(0, static_cast<float>(degrees), 0) * Vector3{0, 0, 1};
                // Twenty strides of one unit each, in eight directions 45 degrees apart.
                for (int i = 0; i < 20; ++i) walker.Move(stride);
                const Vector3 end = walker.Object().Position();
                ASSERT_LT(Distance(navigation.NearestWalkable(end), end), 2.0f) << end.x << ", " << end.z;
            }
        }
    });
}

TEST_F(StagesTest, TheHomeIslandWearsTheLevelsLookAndKeepsItBetweenStages) {
    BootToMenu();
    // Looks the renderer up on each call, so no pointer to it is kept across a change of stage.
    const auto homeTree = [] {
        return FindObjectOfType<HomeIsland>()->Object().FindDescendant("tree")->Find<Engine::ModelRenderer>();
    };
    const auto firstLook = homeTree()->Mesh();
    const Color firstSea = Environment::Current().deepWater;

    AskForStage(Table().RowCount() - 1);
    Step(4);
    const auto lastLook = homeTree()->Mesh();
    const Color lastSea = Environment::Current().deepWater;
    EXPECT_NE(lastLook, firstLook);
    EXPECT_NE(lastSea, firstSea);

    AskForStage(0);
    ASSERT_TRUE(StepUntil([] { return !FindObjectOfType<IslandTheme>(); }, 1));
    // Still the last stage's look: at this moment no theme is in the scene to supply another.
    EXPECT_EQ(homeTree()->Mesh(), lastLook);
    EXPECT_EQ(Environment::Current().deepWater, lastSea);
    Step(4);
    EXPECT_EQ(homeTree()->Mesh(), firstLook);
}

}  // namespace
