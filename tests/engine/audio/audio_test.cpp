/*
 * Checks sound from the written score to the heard sample. The playing tests open a loopback
 * output, record stretches of it and measure peak and frequency; with no output opened, playing is
 * timed by the game's clock instead. Other tests look at the arranged notes or the synthesised
 * samples directly, and the last goes through each sound that the content folder holds.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/score.h"
#include "engine/content/content_library.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Gt;
using testing::HasSubstr;
using testing::Lt;
using testing::ThrowsMessage;

constexpr float kSilence = 1e-3f;

class AudioTest : public EngineTest {
protected:
    // Supplies the text under the sounds folder and loads it by its bare name, so faults in it
    // come out of this call as a ContentError.
    static Asset<AudioClip> Clip(const std::string& name, std::string_view json) {
        Service<ContentLibrary>().Supply("sounds/" + name, json);
        return LoadAsset<AudioClip>(name);
    }

    AudioOutput& output = Service<AudioOutput>();
    /// Half a second of 440 Hz at half of full scale.
    AudioSource& tone = Spawn(R"({"behaviours": {"AudioSource": {"clip":
        {"peak": 0.5, "tracks": [{"instrument": {"sustain": 1, "release": 0.01}, "step": 0.49, "phrases": ["A4"]}]}}}})")
                            .Get<AudioSource>();
};

TEST_F(AudioTest, VolumeAndPitchAreHeardAtOnce) {
    output.OpenLoopback();
    tone.Play();
    const std::vector<float> plain = output.Record(0.2f);
    EXPECT_NEAR(Peak(plain), 0.5f, 0.01f);
    EXPECT_NEAR(Frequency(plain), 440, 6);

    tone.SetVolume(0.5f);
    tone.SetPitch(2);
    // Thrown away, so that the stretch measured next holds nothing from before the change.
    output.Record(0.03f);
    const std::vector<float> changed = output.Record(0.1f);
    EXPECT_NEAR(Peak(changed), 0.25f, 0.01f);
    EXPECT_NEAR(Frequency(changed), 880, 11);

    // The clip is used up by now: 0.2 s at pitch 1, then 0.03, 0.1 and 0.05 s at pitch 2 take 0.2
    // + 0.36 = 0.56 s of its 0.5.
    output.Record(0.05f);
    EXPECT_LT(Peak(output.Record(0.1f)), kSilence);
}

TEST_F(AudioTest, ALoopOutlastsAFloodOfSoundsHoldsWhileTheGameStandsAndStops) {
    output.OpenLoopback();
    tone.SetLoop(true);
    tone.Play();
    // Silent sounds add nothing to the peak, so a fall below 0.5 could only mean that the loop had
    // lost its place to them.
    for (int i = 0; i < 200; ++i) output.Play(tone.Clip(), {.volume = 0});
    output.Record(2);
    EXPECT_NEAR(Peak(output.Record(0.1f)), 0.5f, 0.01f);

    App().SetCovered(true);
    // The step lets the change of cover reach the output before the recording; the same holds when
    // the cover is lifted.
    Step();
    EXPECT_LT(Peak(output.Record(0.1f)), kSilence);
    App().SetCovered(false);
    Step();
    EXPECT_GT(Peak(output.Record(0.1f)), 0.4f);

    tone.Stop();
    EXPECT_LT(Peak(output.Record(0.1f)), kSilence);
}

TEST_F(AudioTest, WithoutADevicePlayingFollowsTheClock) {
    EXPECT_FLOAT_EQ(tone.Clip()->Length(), 0.5f);
    tone.SetPitch(2);
    tone.Play();
    // At pitch 2 the half second lasts 0.25 s, or 15 frames, so the sound still plays after 14 and
    // is over after 16.
    Step(14);
    EXPECT_TRUE(tone.IsPlaying());
    Step(2);
    EXPECT_FALSE(tone.IsPlaying());

    tone.SetLoop(true);
    tone.Play();
    StepSeconds(2);
    EXPECT_TRUE(tone.IsPlaying());
}

TEST_F(AudioTest, ASeamlessClipRingsOnIntoItsOwnBeginning) {
    // Each step lasts half a second: a rest, then a note that ends with the clip. Its release of
    // 0.4 s has nowhere to go but the rest at the beginning.
    const Asset<AudioClip> clip = Clip("round", R"({"seamless": true, "tempo": 120,
        "tracks": [{"instrument": {"sustain": 1, "release": 0.4}, "phrases": [". A4"]}]})");
    const std::vector<std::int16_t> samples = Synthesise(clip->Recipe());
    // Two channels are interleaved, so one second holds twice kSampleRate values.
    ASSERT_EQ(samples.size(), 2U * kSampleRate);
    EXPECT_FLOAT_EQ(clip->Length(), 1);

    // Counted in interleaved values, hence the 2. A loud sample within the first cycle, where the
    // score has a rest, can only be the ring of the note before.
    constexpr int kOneCycle = 2 * kSampleRate / 440;
    EXPECT_GT(*std::max_element(samples.begin(), samples.begin() + kOneCycle), 15000);
    EXPECT_NEAR(samples.front(), samples.back(), 1100) << "no more than the wave moves in one sample";
}

TEST(ScoreTest, ReadsChordsHoldsRestsAndAccentsInTheTracksOrder) {
    SoundTrack track;
    track.phrases = {"C4+F#4 - | . -", "Bb2! x?"};
    track.order = "B A";
    const Score score = Arrange(track);
    // Phrase B comes first with 2 steps, then A with two bars of 2, which makes 6.
    EXPECT_EQ(score.steps, 6);
    // The fields are the first step, the length in steps, the note's number and its loudness. "!"
    // raises the loudness and "?" lowers it; the chord gives two notes at step 2, which "-" holds
    // for a second step. The "-" after the rest holds nothing and so adds no note.
    EXPECT_THAT(score.notes, ElementsAre(FieldsAre(0, 1, 46, Gt(1)), FieldsAre(1, 1, 69, Lt(1)), FieldsAre(2, 2, 60, 1),
                                         FieldsAre(2, 2, 66, 1)));
}

TEST_F(AudioTest, FaultyMusicStopsTheLoading) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("phrases": ["C4 H4"])", "\"H4\" is not a note"},
        {R"("phrases": ["C4 D4 | E4"])", "has 1 steps"},
        {R"("phrases": ["C4"], "order": "AB")", "phrase \"B\""},
        {R"("phrases": ["C4"], "step": 1e6)", "must last"},
    };
    int count = 0;
    for (const auto& test : cases) {
        // Each case loads under a name of its own, so none can be given what an earlier one left
        // behind.
        const auto load = [&] { Clip("bad" + std::to_string(++count), R"({"tracks": [{)" + test.first + "}]}"); };
        EXPECT_THAT(load, ThrowsMessage<ContentError>(HasSubstr(test.second)));
    }
}

TEST_F(AudioTest, EveryShippedSoundIsAudibleAndEndsWithoutAClick) {
    const std::vector<std::string> files = Service<ContentLibrary>().List(AudioClip::kFolder);
    // Without this the loop would pass by having nothing to check.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const Asset<AudioClip> clip = LoadAsset<AudioClip>(ContentLibrary::Stem(file));
        const std::vector<std::int16_t> samples = Synthesise(clip->Recipe());
        // Halved for the two channels. The length matters on its own, since it times the playing
        // where there is no device.
        EXPECT_NEAR(static_cast<float>(samples.size()) / 2 / kSampleRate, clip->Length(), 1e-3f) << file;
        EXPECT_GT(std::ranges::max(samples), 3000) << file;
        // The last value belongs to the second channel, so a seamless clip is compared with
        // samples[1], the first value of that same channel. Any other clip must end near silence.
        EXPECT_NEAR(samples.back(), clip->Recipe().seamless ? samples[1] : 0, 300) << file;
    }
}

}  // namespace
}  // namespace Engine
