#include "engine/audio/audio_source.h"
#include "game/audio/audio_config.h"
#include "tests/support/game_test.h"
#include "tests/support/recording.h"
#include "tools/playtest/autoplayer.h"

namespace Core::Audio {
namespace {

/// Samples of both channels.
constexpr std::size_t kSamplesPerFrame = 2 * kSampleRate / 60;

/// Records the whole game, and takes the recording apart into the theme, whose samples are known, and the rest.
class MixTest : public GameTest {
protected:
    /// Call it in the frame in which the theme starts, before that frame is recorded.
    void StartRecording() {
        _theme = Synthesise(Config().MainThemeMusic()->Recipe());
        RecordFrame();
        Headless().FrameEnded().Add([this](double) { RecordFrame(); });
    }

    static const AudioConfig& Config() { return ConfigsCatalogsManager::GetConfig<AudioConfig>(); }
    static bool IsThemePlaying() {
        return contexts().audio.GetGroup(AudioMatcher::MainTrackMusic()).First()->musicChannel().value->IsPlaying();
    }

    std::size_t Now() const { return mix.size() / kSamplesPerFrame; }

    /// The volume of the theme that best accounts for those frames.
    float ThemeVolume(std::size_t first, std::size_t count) const {
        double shared = 0;
        double own = 0;
        for (std::size_t i = first * kSamplesPerFrame; i < (first + count) * kSamplesPerFrame; ++i) {
            shared += mix.at(i) * ThemeAt(i);
            own += ThemeAt(i) * ThemeAt(i);
        }
        return static_cast<float>(shared / own);
    }

    /// The loudest sample of those frames that is not the theme's.
    float PeakOverTheme(std::size_t first, std::size_t count) const {
        const float volume = ThemeVolume(first, count);
        float peak = 0;
        for (std::size_t i = first * kSamplesPerFrame; i < (first + count) * kSamplesPerFrame; ++i) {
            peak = std::max(peak, std::abs(mix.at(i) - volume * ThemeAt(i)));
        }
        return peak;
    }

    /// Plays until a cue is raised, and returns the frame of that.
    template <class E>
    std::size_t PlayUntil(ContextOf<E>& context, const Matcher<E>& cue) {
        Collector raised;
        raised.Watch(context.GetGroup(cue), GroupEvent::Added);
        EXPECT_EQ(Playtest::Autoplayer(Headless()).PlayUntil([&] { return !raised.empty(); }).stuck, std::nullopt);
        return Now();
    }

    std::vector<float> mix;

private:
    void RecordFrame() { std::ranges::copy(Service<AudioOutput>().Record(1.0f / 60), std::back_inserter(mix)); }
    float ThemeAt(std::size_t sample) const { return static_cast<float>(_theme[sample % _theme.size()]) / 32768; }

    std::vector<std::int16_t> _theme;
};

TEST_F(MixTest, CoinsBlowsWoundsAndVictorySoundOverTheThemeWithoutClipping) {
    constexpr float kAudible = 0.08f;
    Service<AudioOutput>().OpenLoopback();
    Service<AudioOutput>().PrepareSounds();
    Boot();
    ASSERT_TRUE(StepUntil(IsThemePlaying, 10));
    StartRecording();

    Step(60);
    EXPECT_NEAR(ThemeVolume(1, 59), 1, 0.01f);
    EXPECT_LT(PeakOverTheme(1, 59), 0.01f) << "the menu has only the theme";

    for (const auto& cue : {GameMatcher::FeedbackCoinPickup(), GameMatcher::FeedbackCoinSpend(),
                            GameMatcher::FeedbackUnitStartAttack(), GameMatcher::FeedbackPlayerTakeDamage()}) {
        const std::size_t frame = PlayUntil(game(), cue);
        Step(10);
        EXPECT_GT(PeakOverTheme(frame, 10), kAudible) << cue.ToString(game().componentTypes());
    }

    const std::size_t victory = PlayUntil(contexts().state, StateMatcher::Victory());
    StepSeconds(Config().WinMusic()->Length() + Config().FadeOutTime() + 1.5f);
    EXPECT_NEAR(ThemeVolume(victory + 30, 150), Config().FadeInVolume(), 0.1f);
    EXPECT_GT(PeakOverTheme(victory + 30, 150), 3 * kAudible);
    EXPECT_NEAR(ThemeVolume(Now() - 60, 60), Config().FadeOutVolume(), 0.05f);

    EXPECT_LT(Peak(mix), 1);
}

}  // namespace
}  // namespace Core::Audio
