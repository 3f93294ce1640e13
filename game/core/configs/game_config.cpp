/*
 * Binds the main tuning values to their names in content, with the limits that a file must keep,
 * and finds unit templates by class name. Describe covers the shared values itself and hands
 * coins, units and special mechanics to three helpers. Content reaches a member only through the
 * Add that names it, so a new member needs one here, and a changed name must change in the value
 * files too.
 */
#include "game/core/configs/game_config.h"

#include "engine/effects/particle_effect.h"
#include "game/economy/chests/chest_money_pack_view.h"
#include "game/economy/coins/money_view.h"
#include "game/units/projectiles/projectile.h"
#include "game/units/views/bot.h"

namespace {

/// Every coin is an object of its own, so a slip of the pen must not ask for millions.
constexpr int kMaxCoins = 500;

}  // namespace

// Without this object the class is missing from the table of names, and a file with "type" set to
// "GameConfig" could not be loaded.
const RegisterAsset<GameConfig> kGameConfig;

void GameConfig::Describe(Fields& fields) {
    DescribeCoins(fields);
    DescribeUnits(fields);
    DescribeMechanics(fields);
    fields.Add("buffMagnet", buffMagnet).AtLeast(0);
    fields.Add("buffAura", buffAura).AtLeast(0);
    // Zero is allowed, for a buff that adds no damage.
    fields.Add("buffMeleWeapon", buffMeleWeapon).Between(0, 10'000);
    fields.Add("GroundBlocksMaterials", GroundBlocksMaterials).Required();
    fields.Check(
        [this] { return GroundBlocksMaterials.size() < 2 ? "GroundBlocksMaterials needs both degrees of curse" : ""; });
    fields.Add("speedMoveCameraToBase", speedMoveCameraToBase);
    // The pause before the next stage lasts at least one second, whereas the loading screen below
    // may be set to zero.
    fields.Add("timeDeactivateAllBuldings", timeDeactivateAllBuldings).AtLeast(1);
    fields.Add("screenTimeDuration", screenTimeDuration).AtLeast(0);
}

Template<Bot> GameConfig::GetUnit(std::string_view type) const {
    for (const Template<Bot>& bot : bots) {
        // The test for an empty entry comes first, because GetType needs a template behind it. The
        // comparison is on the exact name, so "Bot" does not find a "BotWarrior".
        if (bot && bot->GetType().name == type) return bot;
    }
    // An unknown name is no error here; the caller has to test the result before using it.
    return {};
}

void GameConfig::DescribeCoins(Fields& fields) {
    // Both ends belong to the range: 0 and 500 pass, 501 does not. The limit holds for each count
    // alone, not for their sum.
    fields.Add("starterMoneyStackAmount", starterMoneyStackAmount).Between(0, kMaxCoins);
    fields.Add("secondMoneyStackAmount", secondMoneyStackAmount).Between(0, kMaxCoins);
    fields.Add("thirdMoneyStackAmount", thirdMoneyStackAmount).Between(0, kMaxCoins);
    fields.Add("fourthMoneyStackAmount", fourthMoneyStackAmount).Between(0, kMaxCoins);
    fields.Add("fifthMoneyStackAmount", fifthMoneyStackAmount).Between(0, kMaxCoins);
    fields.Add("DontSpawnAdditionalStacks", DontSpawnAdditionalStacks);
    fields.Add("goldMoneyPrefab", goldMoneyPrefab).Required();
    fields.Add("silverMoneyPrefab", silverMoneyPrefab).Required();
    // Unlike the two coins this one is not required, so users of ChestPackPrefab() must be ready
    // for an empty template.
    fields.Add("chestPackPrefab", chestPackPrefab);
    // A coin needs some thickness to stack, while the gap below may be zero, with silver and gold
    // touching.
    fields.Add("moneyHeight", moneyHeight).Above(0);
    fields.Add("rangeBetweenStacks", rangeBetweenStacks).AtLeast(0);
    fields.Add("TimerForChestSpawn", TimerForChestSpawn).Above(0);
    fields.Add("chestSilverCount", chestSilverCount).Between(0, kMaxCoins);
    fields.Add("chestGoldCount", chestGoldCount).Between(0, kMaxCoins);
    fields.Add("EnderanGoldDrop", EnderanGoldDrop).Between(0, kMaxCoins);
    fields.Add("bezierHandleToUIWidthRatio", bezierHandleToUIWidthRatio);
    fields.Add("bezierHandleToUIHeightRatio", bezierHandleToUIHeightRatio);
    // Zero is shut out because that share is reached even when no gold is missing. With 25, chests
    // hold gold once a quarter is missing, and 100 waits until all of it is.
    fields.Add("percentOfLoosedGold", percentOfLoosedGold).Above(0).AtMost(100);
}

void GameConfig::DescribeUnits(Fields& fields) {
    fields.Add("bots", bots).Required();
    fields.Add("GolemPrefab", GolemPrefab).Required();
    fields.Add("DragonPrefab", DragonPrefab).Required();
    fields.Add("arrowPrefab", arrowPrefab).Required();
    fields.Add("FlaskPrefab", FlaskPrefab).Required();
    fields.Add("FireballPrefab", FireballPrefab).Required();
    fields.Add("GhastSpitPrefab", GhastSpitPrefab).Required();
    fields.Add("spawnSecondBot", spawnSecondBot);
    // The pushes are distances, so none may be negative; zero leaves the unit where it stands.
    // Nothing here forces strong, medium and easy to be in descending order.
    fields.Add("strongPush", strongPush).AtLeast(0);
    fields.Add("mediumPush", mediumPush).AtLeast(0);
    fields.Add("easyPush", easyPush).AtLeast(0);
    fields.Add("pushEase", pushEase);
}

void GameConfig::DescribeMechanics(Fields& fields) {
    fields.Add("timerForDragonDespawn", timerForDragonDespawn).Above(0);
    // This is an offset from the hero and has no limits, so its parts may be negative.
    fields.Add("DragonSpawnPosition", DragonSpawnPosition);
    // The timers in whole seconds start at 1; those held as float need only be above zero, so half
    // a second is possible there.
    fields.Add("_launchTimerSec", _launchTimerSec).AtLeast(1);
    fields.Add("_explosionDistance", _explosionDistance).Above(0);
    fields.Add("elytraTimerSec", elytraTimerSec).AtLeast(1);
    fields.Add("vfxExplosion", vfxExplosion).Required();
    fields.Add("levelforActiveWarden", levelforActiveWarden).AtLeast(0);
    fields.Add("wardenAttackDuration", wardenAttackDuration).Above(0);
    fields.Add("wardenAttackRange", wardenAttackRange).Above(0);
    fields.Add("wardenAttackRecharge", wardenAttackRecharge).Above(0);
    fields.Add("wardenDamage", wardenDamage).Between(1, 10'000);
    fields.Add("wardenHealthMultiplay", wardenHealthMultiplay).Between(1, 100);
    fields.Add("wardenMovmentSpeed", wardenMovmentSpeed).Above(0);
}
