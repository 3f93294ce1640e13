/*
 * Loads the last stage and then the first, and checks that the home island's tree mesh and the sea
 * colour follow the stage but outlast its unloading.
 */
#include "game/scenery/island_theme.h"

#include "engine/render/environment.h"
#include "engine/render/model_renderer.h"
#include "tests/content/content_test.h"

namespace {

using IslandThemeTest = ContentTest;

TEST_F(IslandThemeTest, TheHomeIslandWearsTheLevelsLookAndKeepsItBetweenStages) {
    BootToMenu();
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
    // Stops in the gap where the old theme is gone and no new one has come, since a few frames
    // later the look has already changed.
    ASSERT_TRUE(StepUntil([] { return !FindObjectOfType<IslandTheme>(); }, 1));
    EXPECT_EQ(homeTree()->Mesh(), lastLook);
    EXPECT_EQ(Environment::Current().deepWater, lastSea);
    Step(4);
    EXPECT_EQ(homeTree()->Mesh(), firstLook);
}

}  // namespace
