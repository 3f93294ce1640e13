/*
 * Assembles the hero's systems in groups: creation, stats, movement, restoring and healing,
 * attack, and buffs. It holds no game logic itself and only hands the contexts and the config on
 * to the systems that need them.
 */
#include "game/player/hero/player_systems.h"

#include "game/player/hero/movement_systems.h"
#include "game/player/hero/player_attack_systems.h"
#include "game/player/hero/player_initialize_system.h"
#include "game/player/hero/recovery_systems.h"
#include "game/player/hero/stat_systems.h"

PlayerSystems::PlayerSystems(GameContext& game, InputContext& input, StateContext& state, const GameConfig& config,
                             AdvContext& adv) {
    // Listed first, because the systems below work on the hero this one creates.
    Add<PlayerInitializeSystem>(game);

    Add<PlayerGrowUpHealthReactSystem>(game);
    Add<PlayerDownGradeDamageOnArmouryHiddenReactSystem>(game, input, config);
    Add<PlayerGrowUpDamageOnArmouryPurchasedReactSystem>(game, config);
    Add<PlayerGrowUpDamageOnArmouryUpgradeReactSystem>(game, config);

    Add<PlayerGamePadMoveSystem>(game);
    Add<PlayerEndMoveReactSystem>(game, input);
    Add<PlayerMoveObserverSystem>(game);
    Add<PlayerBeyondFrontBorderLineObserverSystem>(game);
    Add<PlayerZeroVelocityIfJoyStickOffReactSystem>(game);
    Add<PlayerZeroVelocityIfAdvRewardShowreactsystem>(game, adv);

    Add<PlayerRestoreInitialStateOnCompleteLevelStateReactSystem>(game, state);
    Add<PlayerRespawnStartSystem>(game);
    Add<PlayerRespawnProcessSystem>(game);
    Add<PlayerRespawnEndSystem>(game);
    Add<PlayerHealingSystem>(game);

    // A whole list of systems nested as one entry. It stands after the movement group, which sets
    // the front-line flag that the search for enemies depends on.
    Add<PlayerAttackSystems>(game, config);
    Add<PlayerShowBuffRadiusSystem>(game);
    Add<PlayerRestoreInitialStateReactSystem>(game);

    Add<PlayerMagnetBuffReactiveSystem>(game, config);
    Add<PlayerAuraBuffReactiveSystem>(game, config);
    Add<PlayerMeleWeaponBuffReactiveSystem>(game, config);
}
