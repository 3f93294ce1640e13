/*
 * Registers the reward timing config as an asset type and ties each of its fields to a text key
 * spelled like the member, with a lower bound for every number.
 */
#include "game/ads/rewards/reward_config.h"

// Nothing below names this constant again. It exists for its construction, which at namespace
// scope happens without a call.
const RegisterAsset<RewardConfig> kRewardConfig;

// The key is a string of its own, so renaming a member leaves the key as it was. Odd spellings
// such as TNTandElitraRechrgeTime are part of the key.
void RewardConfig::Describe(Fields& fields) {
    fields.Add("TNTandElitraGlobalTime", TNTandElitraGlobalTime).AtLeast(0);
    fields.Add("TNTandElitraOfferTime", TNTandElitraOfferTime).AtLeast(0);
    fields.Add("TNTandElitraRechrgeTime", TNTandElitraRechrgeTime).AtLeast(0);
    fields.Add("LevelForActiveTNT", LevelForActiveTNT).AtLeast(0);
    fields.Add("LevelForActiveElitra", LevelForActiveElitra).AtLeast(0);
    fields.Add("BattleGlobalTime", BattleGlobalTime).AtLeast(0);
    fields.Add("BattleOfferTime", BattleOfferTime).AtLeast(0);
    fields.Add("BattleRechrgeTime", BattleRechrgeTime).AtLeast(0);
    fields.Add("LevelForActiveDragon", LevelForActiveDragon).AtLeast(0);
    fields.Add("LevelForActiveAura", LevelForActiveAura).AtLeast(0);
    fields.Add("UniversalGlobalTime", UniversalGlobalTime).AtLeast(0);
    fields.Add("UniversalOfferTime", UniversalOfferTime).AtLeast(0);
    fields.Add("UniversalRechrgeTime", UniversalRechrgeTime).AtLeast(0);
    fields.Add("LevelForActiveSword", LevelForActiveSword).AtLeast(0);
    fields.Add("NoMoveGlobalTime", NoMoveGlobalTime).AtLeast(0);
    fields.Add("LevelForActiveMagnet", LevelForActiveMagnet).AtLeast(0);
    fields.Add("interstitialTime", interstitialTime).AtLeast(0);
    fields.Add("interstitialOvertime", interstitialOvertime).AtLeast(0);
    fields.Add("interstitialLevelForActive", interstitialLevelForActive).AtLeast(0);
    // The bound is one lower than for the other levels because 0 is a real level, so "none" needs
    // a value beneath it.
    fields.Add("interstitialFirstShowLevel", interstitialFirstShowLevel).AtLeast(-1);
    fields.Add("debugInterstitial", debugInterstitial);
}
