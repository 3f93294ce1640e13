/*
 * Brings loaded progress back into the ranges that the level table and two fixed maximums allow.
 * KeepProgressInLimits gathers value and bounds, Limit passes them to LimitSaved for clamping and
 * the warning, and writes back only what changed.
 */
#include "game/flow/user_data/progress_limits.h"

#include <algorithm>

#include "game/core/prelude.h"
#include "game/flow/levels/game_levels_config.h"

namespace Core::UserData {
namespace {

/// Every carried coin is an object on the hero's back.
constexpr int kMaxCarriedCoins = 5000;
/// Leaves room to go on counting.
constexpr int kMaxTally = 1'000'000'000;

// The setter comes as a member pointer, so one helper serves different components. A value in
// range is not replaced, and so wakes no system that reacts to its change.
void Limit(GameEntity& user, std::string_view what, int value, int min, int max, void (GameEntity::*replace)(int)) {
    const int limited = LimitSaved(what, value, min, max);
    if (limited != value) (user.*replace)(limited);
}

}  // namespace

// Carried gold of 7000 becomes 5000, and -3 becomes 0. The caller must keep min at or below max,
// since std::clamp is undefined otherwise.
int LimitSaved(std::string_view what, int value, int min, int max) {
    const int limited = std::clamp(value, min, max);
    if (limited != value) {
        Log::Warning(fmt::format("The saved {} {} is out of range; {} is used instead", what, value, limited));
    }
    return limited;
}

void KeepProgressInLimits(GameEntity& user) {
    const auto& table = ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>();
    const int row = user.userDataGameLevel().value;
    // A bad row falls back to the first one, not to the nearest: with 20 rows, 25 gives 0 and not
    // 19. That is why both bounds are 0 and the range is tested beforehand.
    if (row < 0 || row >= table.RowCount())
        Limit(user, "row of the level table", row, 0, 0, &GameEntity::ReplaceUserDataGameLevel);

    const int highestCap = table.HighestMaxPlayerLevel();
    Limit(user, "hero level", user.userDataPlayerLevel().value, 1, highestCap, &GameEntity::ReplaceUserDataPlayerLevel);
    Limit(user, "level cap", user.userDataMaxPlayerLevelOnGameLevel().value, 1, highestCap,
          &GameEntity::ReplaceUserDataMaxPlayerLevelOnGameLevel);
    Limit(user, "level number", user.userDataGameLevelNumber().value, 0, table.LengthLevelStage - 1,
          &GameEntity::ReplaceUserDataGameLevelNumber);
    Limit(user, "gold", user.userDataGold().value, 0, kMaxCarriedCoins, &GameEntity::ReplaceUserDataGold);
    Limit(user, "silver", user.userDataSilver().value, 0, kMaxCarriedCoins, &GameEntity::ReplaceUserDataSilver);
    Limit(user, "count of stages loaded", user.userDataGameLevelCount().value, 0, kMaxTally,
          &GameEntity::ReplaceUserDataGameLevelCount);
    Limit(user, "count of stages won", user.userDataGameLevelNumberAnalytic().value, 0, kMaxTally,
          &GameEntity::ReplaceUserDataGameLevelNumberAnalytic);
}

}  // namespace Core::UserData
