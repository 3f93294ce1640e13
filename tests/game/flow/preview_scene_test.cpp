/*
 * Runs the Boot scene through its loading text, its handover to Main and its failure when the
 * stage bundle is absent. Boot is loaded from the normal content while Main is replaced by an
 * empty scene, so reaching Main starts no game.
 */
#include "game/flow/preview_scene.h"

#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/temporary_folder.h"

namespace {

class PreviewSceneTest : public EngineTest {
protected:
    static PreviewScene& LoadBoot() {
        Service<ContentLibrary>().Supply("scenes/Main", R"({"objects": []})");
        Application::Current().LoadScene("Boot");
        return *FindObjectOfType<PreviewScene>();
    }
};

TEST_F(PreviewSceneTest, TheDotsCountUpAndStartOver) {
    PreviewScene& boot = LoadBoot();
    boot.SetEnabled(false);  // so that the scene stays
    boot.SequenceAnimation();
    // Sampling starts 0.1 s in and goes on in steps of 0.2 s, so each reading falls midway between
    // two changes of the text. After the loop the text would be at two dots, which makes the
    // restart below visible.
    StepSeconds(0.1f);
    for (const char* text : {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}) {
        EXPECT_EQ(boot.loadingText->text, text);
        StepSeconds(0.2f);
    }
    boot.SequenceAnimation();
    Step();
    EXPECT_EQ(boot.loadingText->text, "Loading");
}

TEST_F(PreviewSceneTest, TheMainSceneFindsTheBundleOpenAndNoTweenRunning) {
    LoadBoot();
    // A timer of 100 s cannot run out within four frames, so if it is inactive the scene change
    // must have stopped it.
    const Tween stray = Tweens::Timer(100);
    Step(4);
    EXPECT_EQ(App().SceneName(), "Main");
    EXPECT_NO_THROW(PreviewScene::MyLoadedAssetBundle());
    EXPECT_FALSE(stray.IsActive());
}

TEST_F(PreviewSceneTest, AMissingBundleIsNamedAndStopsTheStart) {
    LoadBoot();
    // A folder that holds content, but not the bundle.
    const Playtest::TemporaryFolder other;
    std::filesystem::create_directory(other.Path() / "streaming");
    // The folder is switched after Boot has loaded, so it is the bundle that goes missing and not
    // the scene.
    Service<ContentLibrary>().SetFolder(other.Path());
    Step(4);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("levelandroid")));
    EXPECT_TRUE(App().HasFailed());
    EXPECT_EQ(App().SceneName(), "Boot");
}

}  // namespace
