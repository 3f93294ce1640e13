/*
 * Writes a coloured line to the log for the state changes of a format and for the results of
 * rewarded shows. Its two systems only read the entities, so adding them or leaving them out does
 * not alter the advertising itself.
 */
#pragma once

// The log lines that `debugLogLive` turns on.

#include <array>
#include <string_view>

#include "game/core/prelude.h"

namespace Core::Advertisement {

inline constexpr std::string_view kLogPrefix = "<color=#FF006E>ADV:</color>";
inline constexpr std::string_view kRewardedLabel = "<color=#FF9F1C>RewardedAd</color>";

// Shared by the result observer below and by the callback for a received reward, so both lines
// look alike.
inline void LogAboutReward(std::string_view verdict) {
    Dbg::Log(fmt::format("{} {} is {}", kLogPrefix, kRewardedLabel, verdict));
}

class AdvStateObserver final : public ReactiveSystem<AdvEntity> {
public:
    explicit AdvStateObserver(AdvContext& adv) : ReactiveSystem(adv, Added(AdvMatcher::AdvState())) {}

private:
    // Both by state.
    static constexpr auto kTexts = std::to_array<std::string_view>(
        {"Empty", "Loading", "<b>Ready</b>", "Live", "Failed", "FailedDisplay", "ReloadOnFaild", "Close", "Clicked"});
    // Shorter than kTexts: the states after Failed have no colour of their own and take
    // kDefaultColor.
    static constexpr auto _hexColors =
        std::to_array<std::string_view>({"DDE7C7", "BFD8BD", "98C9A3", "77BFA3", "FEC5BB"});
    static constexpr std::string_view kDefaultColor = "FFFFFF";

    void React(AdvEntity& format) override {
        // The state's number is the index into both tables. Failed is 4 and gets the last colour,
        // while FailedDisplay is 5, past the five colours, and is written in white. A new state
        // needs a text at its place in kTexts, or at() throws.
        const auto state = static_cast<std::size_t>(format.advState().value);
        const std::string_view color = state < _hexColors.size() ? _hexColors[state] : kDefaultColor;
        Dbg::Log(fmt::format("{} {} state <color=#{}>{}</color>", kLogPrefix, Label(format), color, kTexts.at(state)));
    }

    static std::string_view Label(const AdvEntity& format) {
        if (format.isAdvRewarded()) return kRewardedLabel;
        // The banner is what remains after the other two marks, so a format of a further kind
        // would be logged as a banner.
        return format.isAdvInterstitial() ? "<color=#2EC4B6>InterstitialAd</color>" : "<color=#FDFFFC>BannerAd</color>";
    }
};

class AdvRewardedAdRewardObserver final : public ReactiveSystem<AdvEntity> {
public:
    explicit AdvRewardedAdRewardObserver(AdvContext& adv) : ReactiveSystem(adv, Added(AdvMatcher::AdvReward())) {}

private:
    void React(AdvEntity& result) override {
        // Only the positive mark is asked for, which suffices because CreateRewardResult sets one
        // of the two verdicts.
        LogAboutReward(result.isAdvRewardOk() ? "<color=#2EC4B6>receive reward</color>"
                                              : "<color=#E71D36>reward rejected</color>");
    }
};

}  // namespace Core::Advertisement
