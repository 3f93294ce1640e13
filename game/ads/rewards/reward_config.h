#pragma once

#include "game/core/configs/config.h"

/// The timing of reward offers and interstitials. Times are seconds, and level numbers count from 0.
///
/// A group waits its global time before a round of offers, keeps each offer up for its offer time, and pauses for its
/// recharge time between the two offers of a round.
class RewardConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "RewardConfig";

    void Describe(Fields& fields) override;

    float TNTandElitraGlobalTime = 0;
    float TNTandElitraOfferTime = 0;
    float TNTandElitraRechrgeTime = 0;
    int LevelForActiveTNT = 0;
    int LevelForActiveElitra = 0;

    float BattleGlobalTime = 0;
    float BattleOfferTime = 0;
    float BattleRechrgeTime = 0;
    int LevelForActiveDragon = 0;
    int LevelForActiveAura = 0;

    float UniversalGlobalTime = 0;
    float UniversalOfferTime = 0;
    /// Not read: the group has one offer.
    float UniversalRechrgeTime = 0;
    int LevelForActiveSword = 0;

    float NoMoveGlobalTime = 0;
    int LevelForActiveMagnet = 0;

    /// From the start of play, or from one interstitial, to the next.
    float interstitialTime = 0;
    /// The same after a rewarded advertisement that was watched to its end.
    float interstitialOvertime = 0;
    /// The first level with timed interstitials.
    int interstitialLevelForActive = 0;
    /// The one level on which every captured flag brings an interstitial; -1 for none.
    int interstitialFirstShowLevel = 0;
    /// Shows the countdown and its conditions on the game screen.
    bool debugInterstitial = false;
};
