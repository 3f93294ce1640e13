/*
 * Checks what the player sees, touches and hears: cameras, screens, offers, edge markers,
 * advertisement settings and sound cues. Tests of resting content just boot, while those of offers
 * and markers start playing and let a second pass first. These then replace the Screen service
 * with several window sizes and step the game, so that the layout is measured at the new size.
 */
#include "engine/audio/audio_clip.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/effects/feedback_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/adapters/advertisement_configs.h"
#include "game/ads/buttons/reward_element_view.h"
#include "game/ads/rewards/reward_config.h"
#include "game/audio/audio_config.h"
#include "game/mechanics/flight/flight_views.h"
#include "game/mechanics/winner_flag/winner_flag_view.h"
#include "game/player/camera/camera_index.h"
#include "game/player/camera/game_camera_view.h"
#include "game/ui/counters/stage_counter_views.h"
#include "game/ui/counters/ui_level_progress_view.h"
#include "game/ui/feedback/feedbacks_collection_view.h"
#include "game/ui/hud/health_bar_views.h"
#include "game/ui/screen_marker.h"
#include "game/ui/ui_button.h"
#include "tests/content/content_test.h"

namespace {

using testing::IsEmpty;

class ContentPresentationTest : public ContentTest {
protected:
    // Throws on an unknown name, so a renamed screen fails its test with a clear message instead
    // of a null pointer.
    static SceneObject& Named(std::string_view name) {
        SceneObject* object = Service<Scene>().FindByName(name);
        if (!object) throw std::runtime_error(fmt::format("No object is named {}", name));
        return *object;
    }

    static std::vector<std::string> CommandsOn(std::string_view screen) {
        std::vector<std::string> commands;
        for (const UIButton* button : Named(screen).FindAllInChildren<UIButton>(Search::IncludeInactive))
            commands.push_back(button->componentName);
        return commands;
    }

    // The heading on the ground in degrees: a camera that looks along +z gives 0, and one along +x
    // gives 90. Its tilt has no effect.
    static float YawOf(const Behaviour& camera) {
        const Vector3 forward = camera.Object().Forward();
        return std::atan2(forward.x, forward.z) * kRadToDeg;
    }
};

TEST_F(ContentPresentationTest, TwelveCamerasStandReadyAndTheStickMeansTheSameUnderThem) {
    Boot();
    // Read before any further step, so that it shows where the camera points as the game comes up.
    // It must already match the hero's shot, or the view would turn at the start.
    const float firstYaw = YawOf(TheOnly<Camera>());
    Step(5);
    const auto& shots = TheOnly<GameCamera::GameCameraView>().VirtualCameras();
    // The shots are picked by index below, so a wrong count has to end the test here.
    ASSERT_EQ(shots.size(), 12U);
    const auto shot = [&shots](int index) -> const VirtualCamera& {
        return shots[static_cast<std::size_t>(index)]->Object().Get<VirtualCamera>();
    };

    EXPECT_NEAR(firstYaw, YawOf(shot(CameraIndex::kHero)), 0.01f);
    EXPECT_FALSE(shot(CameraIndex::kBase).follow || shot(CameraIndex::kBase).lookAt);
    // The stick keeps its meaning only if the flight camera looks straight along +z.
    EXPECT_NEAR(YawOf(shot(CameraIndex::kFlight)), 0, 0.01f);
    EXPECT_EQ(shot(CameraIndex::kFlight).follow.Get(), &TheOnly<FlightFocus>().Object());
}

TEST_F(ContentPresentationTest, EachScreenHasItsOneButtonAndWhatComesLaterStartsHidden) {
    Boot();
    EXPECT_THAT(CommandsOn("MainMenuScreen"), testing::Contains("ButtonStartGame"));
    EXPECT_THAT(CommandsOn("VictoryScreen"), testing::Contains("ButtonCompleteGame"));
    EXPECT_THAT(CommandsOn("GameScreen"), IsEmpty());
    EXPECT_THAT(CommandsOn("Elements"), IsEmpty());

    EXPECT_EQ(TheOnly<UIPlayerHUD>().Object().Get<CanvasGroup>().Alpha(), 0);
    EXPECT_EQ(TheOnly<UIWardenHUD>().Object().Get<CanvasGroup>().Alpha(), 0);
    EXPECT_FALSE(TheOnly<UIPlayerElytraView>().Object().IsActiveSelf());
    EXPECT_FALSE(Named("VillagerHint").IsActiveSelf());

    const int flags = TheOnly<UILevelProgressView>()
                          .Object()
                          .FindInChildren<GridLayout>(Search::IncludeInactive)
                          ->Object()
                          .ChildCount();
    // One flag fewer than the stages is enough: a level of 5 stages needs 4 flags.
    for (const LevelInfo& row : Table().Rows()) EXPECT_GE(flags, row.CountStageOfLevel - 1);
}

TEST_F(ContentPresentationTest, AnOfferThatIsNotMadeCannotBeTouchedAtAnyWindowShape) {
    StartPlaying();
    StepSeconds(1);
    ASSERT_EQ(Every<RewardElementView>().size(), 6U);
    // The shapes run from a tall phone to a wide desktop window, as a column that is off screen in
    // one could slide into view in another.
    for (const Screen screen : {Screen{540, 1260}, Screen{540, 960}, Screen{768, 1024}, Screen{1920, 1080}}) {
        Service<Screen>() = screen;
        // The new size must pass through the layout before any rectangle is read.
        Step(2);
        for (const RewardElementView* offer : Every<RewardElementView>()) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", offer->Object().Name(), screen.width, screen.height));
            const auto& grid = offer->Object().Parent()->Get<GridLayout>();
            EXPECT_EQ(grid.Object().Get<RectTransform>().AnchoredPosition().x, 0);
            // One side's padding has to be negative by at least a cell's width. With cells 120
            // wide, a padding of -120 moves an idle offer fully past the edge of its column.
            EXPECT_LE(std::min(grid.GetPadding().left, grid.GetPadding().right), -grid.CellSize().x);
            for (const RectTransform* part : offer->Object().FindAllInChildren<RectTransform>())
                EXPECT_FALSE(VisibleScreenRect(part->Object())) << part->Object().Path();
        }
    }
}

TEST_F(ContentPresentationTest, AMarkerOnAnyEdgeOfAPhoneKeepsClearOfTheOfferColumns) {
    StartPlaying();
    StepSeconds(1);
    SceneObject& flag = TheOnly<WinnerFlagView>().Object();
    // The marker is put together by hand from the flag's own objects, so the test can send it to
    // any point without waiting for the game to show it. Its root must be active, or the icon
    // would have no visible rectangle.
    ScreenMarker marker;
    marker.root = flag.FindDescendant("Marker");
    marker.arrow = marker.root->FindDescendant("Arrow");
    marker.icon = marker.arrow->FindDescendant("Icon");
    marker.root->SetActive(true);
    constexpr int kLeft = 0;
    constexpr int kRight = 1;
    constexpr int kBottom = 2;
    for (const Screen screen : {Screen{540, 960}, Screen{390, 844}}) {
        Service<Screen>() = screen;
        Step(2);
        std::vector<Rect> columns;
        for (const char* name : {"BuffOffers", "MechanicOffers"}) {
            // The columns are measured again for each window, since their place on the screen
            // changes with its size.
            const std::optional<Rect> column = VisibleScreenRect(Named(name));
            ASSERT_TRUE(column) << name;
            columns.push_back(*column);
        }
        const auto w = static_cast<float>(screen.width);
        const auto h = static_cast<float>(screen.height);
        std::vector<std::pair<Vector3, int>> edges;
        // Both sides are sampled in 40 steps and the bottom in 20, so at 540x960 the points are 24
        // and 27 pixels apart. The top edge is not tried.
        for (float y = 0; y <= h; y += h / 40) {
            edges.emplace_back(Vector3{0, y, 10}, kLeft);
            edges.emplace_back(Vector3{w, y, 10}, kRight);
        }
        for (float x = 0; x <= w; x += w / 20) edges.emplace_back(Vector3{x, 0, 10}, kBottom);
        for (const auto& [point, side] : edges) {
            marker.MoveTo(point, side);
            const std::optional<Rect> icon = VisibleScreenRect(*marker.icon);
            ASSERT_TRUE(icon);
            for (const Rect& column : columns) {
                // Two rectangles are apart if one ends before the other begins on at least one
                // axis. An icon from x 60 to 100 clears a column that starts at x 100, as touching
                // edges are allowed.
                const bool apart = icon->Max().x <= column.x || column.Max().x <= icon->x ||
                                   icon->Max().y <= column.y || column.Max().y <= icon->y;
                EXPECT_TRUE(apart) << fmt::format("{}x{}: a marker for {}, {} on side {}", screen.width, screen.height,
                                                  point.x, point.y, side);
            }
        }
    }
}

TEST_F(ContentPresentationTest, AnOffersDrainingBarHasABadgeThatCanBeHiddenAlone) {
    Boot();
    for (const RewardElementView* offer : Every<RewardElementView>()) {
        const SceneObject* fill = offer->Object().FindDescendant("OfferFill");
        ASSERT_NE(fill, nullptr);
        // The bar needs a holder of its own between it and the offer, and that holder must not
        // contain the icon. Otherwise hiding the badge would take the whole offer or its icon with
        // it.
        EXPECT_NE(fill->Parent(), &offer->Object());
        EXPECT_EQ(fill->Parent()->FindDescendant("Icon"), nullptr);
    }
}

TEST_F(ContentPresentationTest, AdvertisementsAreSwitchedOnButSpareTheFirstLevel) {
    Boot();
    const auto& offers = Values<RewardConfig>();
    EXPECT_LE(offers.LevelForActiveAura, offers.LevelForActiveDragon);
    // Both values must differ from 0, so that no advertisement is due on the first level.
    EXPECT_GT(offers.interstitialLevelForActive, 0);
    EXPECT_NE(offers.interstitialFirstShowLevel, 0);

    const auto& ids = Values<Adapters::AppLovinMax::AppLovinMaxConfig>();
    EXPECT_NE(ids.RewardedId(), "");
    EXPECT_NE(ids.InterstitialId(), "");
    EXPECT_EQ(ids.BannerId(), "");
}

TEST_F(ContentPresentationTest, EveryCueSoundsAndTheFrequentOnesBearRepeating) {
    Boot();
    const auto& cues = TheOnly<FeedbacksCollectionView>();
    for (const Ref<FeedbackPlayer>& cue :
         {cues.coinPickupFeedback, cues.coinSpendFeedback, cues.buildingPurchasedFeedback, cues.playerTakeDamage,
          cues.playerDied, cues.levelComplete, cues.tntExplosion, cues.elytraExplosion, cues.battleStart,
          cues.dragonSpawn, cues.dragonAttack, cues.startAttack}) {
        // The cue is used in the next lines, so an unset reference must stop the test.
        ASSERT_TRUE(cue);
        EXPECT_FALSE(cue->sounds.empty()) << cue->Object().Name();
        EXPECT_TRUE(cue->spawnedParticles.empty()) << "all cues are played at one fixed position";
    }
    EXPECT_GT(cues.playerTakeDamage->cooldown, 0.2f);

    constexpr float kSecondsBetweenCoins = 0.05f;
    using Core::Audio::AudioConfig;
    for (const Ref<FeedbackPlayer>& coin : {cues.coinPickupFeedback, cues.coinSpendFeedback}) {
        // A longer cooldown than the gap between coins would leave some coins of a run silent.
        EXPECT_LE(coin->cooldown, kSecondsBetweenCoins);
        // A clip of 0.4 seconds started every 0.05 seconds overlaps itself 8 times, so half the
        // channels must come to more than 8.
        for (const SoundFeedback& sound : coin->sounds)
            EXPECT_LT(sound.clip->Length() / kSecondsBetweenCoins, AudioConfig::SoundChannelsCount / 2)
                << "a run of coins must leave channels free";
    }
    // Anything from about 0.1 to 0.3 passes, which leaves room for tuning by ear.
    EXPECT_NEAR(Values<AudioConfig>().FadeInVolume(), 0.2f, 0.1f);
    EXPECT_EQ(Values<AudioConfig>().FadeOutVolume(), 1);
}

}  // namespace
