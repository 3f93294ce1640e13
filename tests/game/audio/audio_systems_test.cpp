/*
 * Runs the audio and feedback systems frame by frame and checks which sources play, with what clip
 * and how loudly. A test puts a request component on a new audio entity, or raises an input or
 * state flag, and Run lets the systems turn it into calls on the channels, which are found in the
 * scene under "-sounds", "-music" and "-ambient". Channels are named by their position in such a
 * family. The later tests measure the recorded mix itself, and the last one boots the whole game.
 */
#include "game/audio/audio_systems.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content_library.h"
#include "game/audio/audio_config.h"
#include "game/ui/feedback/feedbacks_systems.h"
#include "tests/support/game_test.h"
#include "tests/support/recording.h"

namespace Core::Audio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The audio entities that remain when no request is pending. Comparing with it shows that served
// requests are destroyed.
constexpr int kChannelEntities = 22;
constexpr float kFrame = 1.0f / 60.0f;

/// The audio and feedback groups with the shipped content, and nothing else of the game.
class AudioSystemsTest : public EngineTest {
protected:
    AudioSystemsTest() {
        systems.Add<AudioSystems>(contexts).Add<FeedbacksSystems>(contexts.game, contexts.ui);
        systems.Add<GameEventSystems>(contexts).Add<GameCleanupSystems>(contexts);
        systems.Add<InputCleanupSystems>(contexts).Add<StateCleanupSystems>(contexts);
        // The feedbacks must stand in the scene before the systems are initialized.
        LoadTemplate("ui/feedbacks").Instantiate();
        systems.Initialize();
    }

    static const AudioConfig& LoadConfig() {
        ProvideService(std::make_unique<Bundle>("levelandroid"));  // the level table is checked against it
        ConfigsCatalogsManager::LoadCatalogs();
        return ConfigsCatalogsManager::GetConfig<AudioConfig>();
    }

    // One frame is a pass of the systems, their cleanup and an engine step, in that order. Flags
    // and requests made before the call are therefore seen by its first pass.
    void Run(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            systems.Execute();
            systems.Cleanup();
            Step();
        }
    }

    // Rounds up, so that the frames cover the whole time: 0.51 seconds are 30.6 frames and give
    // 31.
    static int FramesIn(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }
    // The family must be in the scene, as the result of the search is used unchecked.
    static std::vector<AudioSource*> Sources(std::string_view family) {
        return Service<Scene>().FindByName(family)->FindAllInChildren<AudioSource>();
    }

    /// The positions of the channels of a family that are playing.
    static std::vector<int> Playing(std::string_view family) {
        std::vector<int> playing;
        const std::vector<AudioSource*> sources = Sources(family);
        for (int position = 0; position < std::ssize(sources); ++position) {
            if (sources[position]->IsPlaying()) playing.push_back(position);
        }
        return playing;
    }

    static AudioSource& Theme() { return *Sources("-music").front(); }
    AudioEntity& Request() { return contexts.audio.CreateEntity(); }
    AudioEntity& MainTrack() { return *contexts.audio.GetGroup(AudioMatcher::MainTrackMusic()).First(); }

    // Declared first because members are initialized in this order: the catalogs are loaded before
    // the constructor's body adds and initializes the systems.
    const AudioConfig& config = LoadConfig();
    Contexts& contexts = Contexts::sharedInstance();
    StateEntity& state = contexts.state.CreateEntity();
    Systems systems;
    const Asset<AudioClip> horn = LoadAsset<AudioClip>("battle_horn");
    const Asset<AudioClip> roar = LoadAsset<AudioClip>("dragon_roar");
};

TEST_F(AudioSystemsTest, SoundsTakeTheChannelsInTurnAndAStopFindsItsClip) {
    // A request without a clip must not use up a channel. If it did, the sixteen sounds would
    // start at position 1 and the roar below would land there, not at 0.
    Request().AddRequestPlaySound(nullptr);
    for (int i = 0; i < 16; ++i)
        AudioConfig::CreateSound({.clip = i == 5 ? roar : horn, .volume = 0.5f, .pitch = 2, .loop = true}, 0);
    Request().AddRequestPlaySound(roar);
    Run();

    const AudioSource& first = *Sources("-sounds")[0];
    EXPECT_EQ(first.Clip(), roar) << "the seventeenth cuts off the first";
    // The channel had volume 0.5, pitch 2 and a loop from the sound it played before. A plain
    // request must put all three back.
    EXPECT_EQ(std::tuple(first.Volume(), first.Pitch(), first.Loops()), std::tuple(1.0f, 1.0f, false));
    const AudioSource& second = *Sources("-sounds")[1];
    EXPECT_EQ(std::tuple(second.Volume(), second.Pitch(), second.Loops()), std::tuple(0.5f, 2.0f, true));

    Request().AddRequestStopPlaySound(horn);
    Run();
    // Position 0 was taken over by the roar and 5 had it from the start. The other fourteen played
    // the horn and are stopped.
    EXPECT_THAT(Playing("-sounds"), ElementsAre(0, 5));
    EXPECT_EQ(contexts.audio.count(), kChannelEntities);
}

TEST_F(AudioSystemsTest, ADelayedSoundWaitsForItsTime) {
    // The half frame keeps the due time away from a frame's edge, where rounding could decide: ten
    // frames stay silent and the eleventh plays.
    config.ButtonSound(9.5f * kFrame);
    Run(10);
    EXPECT_THAT(Playing("-sounds"), IsEmpty());
    Run();
    EXPECT_THAT(Playing("-sounds"), ElementsAre(0));
}

TEST_F(AudioSystemsTest, EachPressOfAGameButtonIsHeardInTheNextFrame) {
    contexts.input.CreateEntity().isButtonStartGame(true);
    contexts.input.CreateEntity().isButtonCompleteGame(true);
    contexts.input.CreateEntity().isButtonRestartGame(true);
    contexts.input.CreateEntity().isButtonOpenMainMenu(true);
    Run();
    // The press only makes the request in this frame, and the sound starts in the next.
    EXPECT_THAT(Playing("-sounds"), IsEmpty());
    Run();
    EXPECT_THAT(Playing("-sounds"), ElementsAre(0, 1, 2));
    EXPECT_EQ(Sources("-sounds")[0]->Clip(), config.buttonSound.clip);
}

TEST_F(AudioSystemsTest, TheThemeDucksUnderTheWinTrackAndComesBack) {
    state.transitionMainMenu(true);
    Run();
    EXPECT_EQ(Theme().Clip(), config.MainThemeMusic());
    EXPECT_TRUE(Theme().Loops());

    state.transitionVictory(true);
    // After two frames the win track plays and the theme is still at full volume. The third frame
    // takes the first step of the fade.
    Run(2);
    EXPECT_EQ(Sources("-music")[1]->Clip(), config.WinMusic());
    EXPECT_EQ(Theme().Volume(), 1);
    Run();
    // One frame's share of the way down to FadeInVolume, the ducked level. With a level of 0.2 and
    // a time of 0.5 seconds, a step would be 0.8 / 30, leaving about 0.973.
    EXPECT_NEAR(Theme().Volume(), 1 - (1 - config.FadeInVolume()) * kFrame / config.FadeInTime(), 1e-5f);

    Run(FramesIn(config.FadeInTime()));
    state.transitionMainMenu(true);
    // Stops a few frames short of the win track's end, so the theme must still be down. Had the
    // menu restarted it, its volume would have changed.
    Run(FramesIn(config.WinMusic()->Length() - config.FadeInTime()) - 5);
    EXPECT_EQ(Theme().Volume(), config.FadeInVolume()) << "the menu leaves a playing theme alone";

    // The extra frames cover what was left of the win track and the start of the fade back to
    // FadeOutVolume.
    Run(FramesIn(config.FadeOutTime()) + 8);
    EXPECT_EQ(Theme().Volume(), config.FadeOutVolume());
    EXPECT_FALSE(MainTrack().hasFadeVolume());
    EXPECT_THAT(Playing("-music"), ElementsAre(0));

    Request().AddRequestPlayMainTrackMusic(horn);
    Run();
    EXPECT_EQ(Theme().Clip(), horn);
}

TEST_F(AudioSystemsTest, SideTracksCycleAndOneWithoutAClipOnlyStopsItsChannel) {
    state.transitionVictory(true);
    state.transitionDefeat(true);
    Run();
    Request().AddRequestPlaySideTrackMusic(horn);
    Request().AddRequestPlaySideTrackMusic(nullptr);
    Run();
    // Victory took position 1, defeat 2 and the horn 3. The request without a clip came round to 1
    // and silenced it.
    EXPECT_THAT(Playing("-music"), ElementsAre(2, 3));
    EXPECT_EQ(Sources("-music")[2]->Clip(), config.FailMusic());

    Request().AddRequestPlaySideTrackMusic(roar);
    Run();
    // The empty request did not move the turn on, so the roar gets position 1 and not 2.
    EXPECT_EQ(Sources("-music")[1]->Clip(), roar);
}

TEST_F(AudioSystemsTest, ASideTrackThatStartsAsAnotherEndsKeepsTheThemeDown) {
    Request().AddRequestPlaySideTrackMusic(horn);
    Run(30);
    // Leaves the horn one frame to run, so it ends in the very frame in which the roar starts.
    contexts.audio.GetGroup(AudioMatcher::ClipLength()).First()->ReplaceClipLength(kFrame);
    Request().AddRequestPlaySideTrackMusic(roar);
    Run();
    // Only the roar's countdown is left. The horn's end must not raise the theme while it runs.
    EXPECT_EQ(contexts.audio.GetGroup(AudioMatcher::ClipLength()).count(), 1);
    Run(30);
    EXPECT_EQ(Theme().Volume(), config.FadeInVolume());
}

TEST_F(AudioSystemsTest, ANewFadeReplacesTheRunningOneAndNoTimeMeansOneStep) {
    MainTrack().AddRequestFadeVolume(1, 0);
    // The first frame takes up the request and the other thirty fade: half of one second, so from
    // 1 to 0.5.
    Run(31);
    EXPECT_NEAR(Theme().Volume(), 0.5f, 1e-4f);

    // With no time given, the volume must arrive in one step and not divide by zero.
    MainTrack().AddRequestFadeVolume(0, 0.75f);
    Run(2);
    EXPECT_FLOAT_EQ(Theme().Volume(), 0.75f);

    MainTrack().AddRequestFadeVolume(1, 0.75f);
    Run(2);
    EXPECT_FALSE(MainTrack().hasFadeVolume()) << "a fade to the present volume ends at once";
}

TEST_F(AudioSystemsTest, TheFirstAmbientRequestOfAFramePlaysUntilItsOwnClipIsStopped) {
    Request().AddRequestPlayAmbient(nullptr);
    Request().AddRequestPlayAmbient(horn);
    Request().AddRequestPlayAmbient(roar);
    // The roar was never started, so stopping it must leave the horn alone.
    Request().AddRequestStopPlayAmbient(roar);
    Run();
    EXPECT_EQ(Sources("-ambient")[0]->Clip(), horn);
    EXPECT_THAT(Playing("-ambient"), ElementsAre(0));

    Request().AddRequestStopPlayAmbient(horn);
    Run();
    EXPECT_THAT(Playing("-ambient"), IsEmpty());
    EXPECT_EQ(contexts.audio.count(), kChannelEntities);
}

TEST_F(AudioSystemsTest, TheMixHoldsTheThemeTheFightAndTheDuckingWithoutClipping) {
    AudioOutput& output = Service<AudioOutput>();
    // Opened before anything is recorded, since Record reads the mix from it.
    output.OpenLoopback();
    GameEntity& hero = contexts.game.CreateEntity();
    hero.isPlayer(true);
    const auto record = [&](const std::function<void()>& everyFrame) {
        // Starts the theme for each recording, so that the loudness of different recordings can be
        // compared.
        Theme().Play();
        std::vector<float> mix;
        for (int frame = 0; frame < FramesIn(2); ++frame) {
            everyFrame();
            Run();
            std::ranges::copy(output.Record(kFrame), std::back_inserter(mix));
        }
        return mix;
    };
    state.transitionMainMenu(true);
    Run();

    const std::vector<float> theme = record([] {});
    const std::vector<float> fight = record([&] {
        // Raised again in every frame, so that the sounds of the fight keep coming for the whole
        // two seconds.
        hero.isRelocatingMoney(true);
        hero.isStartAttack(true);
        hero.ReplaceHitHighlight(1);
    });
    EXPECT_GT(Loudness(theme), 0.04f);
    EXPECT_GT(Loudness(fight), 1.3f * Loudness(theme));
    // Samples reach full scale at 1, so a peak below it means that nothing was clipped.
    EXPECT_LT(Peak(fight), 1);

    state.transitionVictory(true);
    EXPECT_LT(Peak(record([] {})), 1);

    // The win track is still counted down when it is silenced, which leaves the theme to be measured alone.
    Sources("-music")[1]->Stop();
    // Loudness grows in proportion to volume, so the ratio to the undisturbed theme is the ducked
    // volume itself. A level of 0.3 would allow 0.28 to 0.32.
    EXPECT_NEAR(Loudness(record([] {})) / Loudness(theme), config.FadeInVolume(), 0.02f);
}

using GameAudioTest = GameTest;

TEST_F(GameAudioTest, TheMenuComesUpWithTheThemeAndTheFeedbacksAreBound) {
    // Opened before the boot, so the menu's theme already plays into the loopback.
    Service<AudioOutput>().OpenLoopback();
    BootToMenu();
    Step(2);
    EXPECT_GT(Loudness(Service<AudioOutput>().Record(1)), 0.04f);
    EXPECT_EQ(All(GameMatcher::FeedbacksCollection()).count(), 1);
}

}  // namespace
}  // namespace Core::Audio
