/*
 * Steps a running stage to see how cursed cubes answer a nearby death, a stage change and their
 * own place in the order, and drives the Grid commands that lay such cubes out. The play tests
 * replace a component or create an event entity, let frames run, and read level, material and
 * height back from the cubes. A change shows up only after a step, so the checks follow one. The
 * layout test works without a stage: it supplies its own templates and calls the commands in
 * sequence, each working on what the one before left.
 */
#include <set>

#include "engine/content/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/render/model_renderer.h"
#include "game/core/configs/game_config.h"
#include "game/flow/cursed_ground/cube_layout.h"
#include "game/flow/cursed_ground/ground_block_config.h"
#include "game/units/unit_queries.h"
#include "tests/support/game_test.h"

namespace {

class CursedGroundTest : public GameTest {
protected:
    static int CurseOf(const GameEntity& cube) { return cube.curseCubeLevel().value; }
    static const Asset<Material>& LookOf(const GameEntity& cube) {
        return cube.transform().value->FindInChildren<ModelRenderer>()->GetMaterial();
    }
};

// The material index is one below the level: level 2 shows looks[1], level 1 shows looks[0], and a
// cube with its curse gone has no material.
TEST_F(CursedGroundTest, TheCurseFadesWithEachDeathNearbyAndTheCubeBobsAsItChanges) {
    StartPlaying();
    const auto& looks = ConfigsCatalogsManager::GetConfig<GameConfig>().GroundBlocksMaterials;
    GameEntity& enemy = First(Units::LivingEnemies());
    // The distance is taken from the enemy's originalPoint, not from where it stands now. The
    // result of Find is dereferenced at once, so a cube has to lie within 2 units of that point.
    GameEntity& cube = *All(GameMatcher::CursedCube()).Find([&](const GameEntity& other) {
        return Distance(PositionOf(other), enemy.originalPoint().value) < 2;
    });
    const float restHeight = PositionOf(cube).y;
    ASSERT_EQ(CurseOf(cube), 2);
    EXPECT_EQ(LookOf(cube), looks[1]);

    enemy.ReplaceHealth(0);
    Step();
    EXPECT_EQ(CurseOf(cube), 1);
    // One frame after the death the level has dropped but the material has not: the look changes
    // later, in the course of the bob.
    EXPECT_EQ(LookOf(cube), looks[1]);
    ASSERT_TRUE(StepUntil([&] { return LookOf(cube) == looks[0]; }, 5));
    // Dy is subtracted, so a negative Dy gives a height above rest: with -1 the bound would be
    // rest + 0.5. The material must therefore change in the upper half of the bob.
    EXPECT_GT(PositionOf(cube).y, restHeight - ConfigsCatalogsManager::GetConfig<GroundBlockConfig>().Dy() / 2);

    for (GameEntity& other : All(Units::LivingEnemies())) other.ReplaceHealth(0);
    // Six seconds let the bobs run out. One restHeight serves for each cube because they rest
    // level with one another.
    StepSeconds(6);
    for (const GameEntity& each : All(GameMatcher::CursedCube())) {
        EXPECT_EQ(LookOf(each), nullptr);
        EXPECT_FLOAT_EQ(PositionOf(each).y, restHeight);
    }
}

TEST_F(CursedGroundTest, AStageChangeDuringABobTakesTheOldCubesAlong) {
    StartPlaying();
    std::set<int> old;
    for (const GameEntity& cube : All(GameMatcher::CursedCube())) old.insert(cube.creationIndex());
    ASSERT_FALSE(old.empty());
    First(Units::LivingEnemies()).ReplaceHealth(0);
    // Two frames are enough for the death to start a bob but not to finish it, so the stage
    // changes while cubes are still moving.
    Step(2);
    game().CreateEntity().eventLoadNextGameLevel(true);
    StepSeconds(3);
    // A cube left behind would raise the count and also carry a creation index from the old set,
    // so the two checks together show a full replacement.
    EXPECT_EQ(All(GameMatcher::CursedCube()).count(), old.size());
    for (const GameEntity& cube : All(GameMatcher::CursedCube())) {
        EXPECT_FALSE(old.contains(cube.creationIndex()));
        EXPECT_GT(CurseOf(cube), 0);
    }
}

TEST_F(CursedGroundTest, CubesBobOneAfterAnotherByTheirPlace) {
    StartPlaying();
    StepSeconds(1);
    const auto& bob = ConfigsCatalogsManager::GetConfig<GroundBlockConfig>();
    std::vector<EntityRef<GameEntity>> cubes;
    for (GameEntity& cube : All(GameMatcher::CursedCube())) {
        if (cubes.size() < 3) cubes.emplace_back(cube);
    }
    ASSERT_EQ(cubes.size(), 3u);
    std::vector<float> rest;
    for (std::size_t place = 0; place < cubes.size(); ++place) {
        // Rest heights are read before the levels change, and no frame runs within this loop, so
        // the three bobs are set off together and differ by their index alone.
        rest.push_back(PositionOf(*cubes[place]).y);
        cubes[place]->ReplaceIndex(static_cast<int>(place));
        cubes[place]->ReplaceCurseCubeLevel(1);
    }

    // When each comes near the top of its bob.
    std::vector<float> peaks(cubes.size(), -1);
    const float start = Time::Now();
    ASSERT_TRUE(StepUntil(
        [&] {
            for (std::size_t place = 0; place < cubes.size(); ++place) {
                // As Dy is subtracted here too, the bar is nine tenths of the way up. It is
                // crossed shortly before the true top, but by the same lead for each cube, which
                // leaves the differences intact.
                const bool isUp = PositionOf(*cubes[place]).y > rest[place] - bob.Dy() * 0.9f;
                if (isUp && peaks[place] < 0) peaks[place] = Time::Now() - start;
            }
            return std::ranges::none_of(peaks, [](float peak) { return peak < 0; });
        },
        3));
    for (std::size_t place = 1; place < cubes.size(); ++place) {
        // The cube at place 2 should come up two delays after the one at place 0; 0.02 s allows
        // for times being sampled once a frame.
        EXPECT_NEAR(peaks[place] - peaks[0], static_cast<float>(place) * bob.CursedGroundAnimationsDelay(), 0.02f);
    }
}

using CubeLayoutTest = EngineTest;

TEST_F(CubeLayoutTest, TheCommandsLeaveAnIslandOfCubesWalledWhereNoLookIsLeft) {
    Service<ContentLibrary>().Supply("templates/cell", R"({"behaviours": {"Cell": {}},
        "children": [{"name": "Grass"}, {"name": "Water"}, {"name": "Rock"}, {"name": "Ground"}]})");
    Service<ContentLibrary>().Supply("templates/tree", "{}");
    SceneObject& root =
        Spawn(R"({"behaviours": {"Grid": {"cell": "cell", "trees": ["tree"], "sizeX": 8, "sizeY": 6, "treeDensity": 100,
        "waterLevel": 0, "grassLevel": 2, "XV": 3, "YV": 3, "YVP1": 2.2, "YVP2": 2.2, "YVP3": 3}}})");
    Grid& grid = root.Get<Grid>();

    grid.GenerationCubes();
    // Names made here count from 1, so child 9 is cube_10. With 8 cubes to a row it is the second
    // cube of the second row, which at a spacing of 2 puts it at x 2, z 2.
    EXPECT_EQ(root.Child(9).Name(), "cube_10");
    EXPECT_EQ(root.Child(9).Position(), (Vector3{2, -0.5f, 2}));

    grid.PerlinNoise();
    grid.Redraw();
    grid.GenerationTree();
    EXPECT_EQ(root.Child(0).Name(), "isWater 0");
    // After Redraw the names count from 0. Child 28 is 3 * 8 + 4, near the middle of the 8 by 6
    // grid and so grass, while child 0 is a corner and lies under water.
    EXPECT_EQ(root.Child(28).Name(), "isGrass 28");
    EXPECT_EQ(root.Children().back()->Name(), "Tree");

    grid.DestroyNoActiveChild();
    grid.DestroyScriptFromChild();
    grid.ChangeColliderSize();
    // Of the four looks in the cell template the active one remains, and the Cell behaviours that
    // chose it are gone from the whole tree.
    ASSERT_EQ(root.Child(28).ChildCount(), 1);
    EXPECT_EQ(root.Child(28).Child(0).Name(), "Grass");
    EXPECT_EQ(root.FindInChildren<Cell>(), nullptr);
    EXPECT_TRUE(LayerMask::Of("GroundCube").Contains(root.Child(28).Layer()));
    EXPECT_EQ(root.Children().back()->Layer(), Layers::kObstacle);
    EXPECT_EQ(root.Children().back()->Get<BoxCollider>().size.y, 10);

    grid.DestroyTree();
    // 8 * 6 = 48: removing the trees leaves the cubes alone. Once the cubes go as well, the root
    // is the last object in the scene.
    EXPECT_EQ(root.ChildCount(), 48);
    grid.DestroyCubes();
    EXPECT_EQ(Service<Scene>().ObjectCount(), 1);
}

}  // namespace
