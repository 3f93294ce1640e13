/*
 * Adds the systems that capture, clear and restore progress, in an order that matters. They hand
 * work to one another through entities and components in the shared contexts, not through calls,
 * so one that answers another's request stands after it. The list goes from allies and enemies
 * through purchases and money to villagers and chests, and a line that is moved changes which
 * system sees a change first.
 */
#include "game/flow/saving/save_systems.h"

#include "game/flow/saving/capture_systems.h"
#include "game/flow/saving/clear_systems.h"
#include "game/flow/saving/restore_systems.h"
#include "game/flow/saving/save_request_systems.h"
#include "game/flow/saving/saved_warrior_systems.h"

SaveSystems::SaveSystems(Contexts& contexts) {
    using namespace Saving;

    Add<SaveBotUnitsReactiveSystem>(contexts);
    // Makes one request for each saved warrior while free wait points last: with three warriors
    // saved and two points free, two come back and the third is passed over.
    Add<CreateBotToPointReactiveSystem>(contexts);
    // Takes only complete requests marked as saved units, and destroys the request even when no
    // unit came of it.
    Add<CreateSavedUnitReactSystem>(contexts);  // right after, so the warriors stand from the first frame
    Add<ClearsaveUnitsAfterBattleEndReactiveSystem>(contexts);
    Add<SaveUnitsAfterTakeWeaponREactiveSystem>(contexts);
    Add<ClearListOfBotsReactiveSystem>(contexts);

    Add<SaveEnemyUnitsReactiveSystem>(contexts);
    Add<SaveEnemyAfterKillNoneCombat>(contexts);
    Add<LoadDeathEnemyReactiveSystem>(contexts);
    Add<ClearListOfEnemyReactiveSystem>(contexts);

    Add<SavePurchaseReactiveSystem>(contexts);
    Add<SaveCurrentCurrencyReactiveSystem>(contexts);
    Add<SaveCurrentWeaponInArmoryReactivesystem>(contexts);
    Add<SaveCurrentQuantityResourceReactiveSystem>(contexts);
    Add<SaveBuildReadyForPurchaseReactiveSystem>(contexts);
    Add<SaveStorageItemCountReactiveSystem>(contexts);
    Add<SaveUpgradeLevelReactiveSystem>(contexts);
    Add<SavePaidZoneReactiveSystem>(contexts);
    Add<SavePurseWithUnrecordedPaymentsSystem>(contexts);
    Add<SaveBuildingsAfterCombatSystem>(contexts);

    Add<ClearListOfMoneyReactiveSystem>(contexts);
    Add<SaveUserDataGoldAndSilverReactiveSystem>(contexts);
    Add<SavePlayerLoadingGameLevelStatus>(contexts.game);
    Add<SaveUserDataPercentOfLoosedGoldReactiveSystem>(contexts);
    Add<SaveMoneyOnGroundReactiveSystem>(contexts);
    Add<SaveMoneyAfterPickUpReactiveSystem>(contexts.game);
    Add<SaveTransferedStackReactiveSystem>(contexts);
    Add<LoadTransferedStackAfterGameStartedReactiveSystem>(contexts.game);

    Add<SaveVillagerStatusReactiveSystem>(contexts);
    Add<SaveVillagerAfterFreeThemReactiveSystem>(contexts.game);
    Add<ClearListOfVillagerReactiveSystem>(contexts);
    Add<SavableChestEmptyReactiveSystem>(contexts);
    Add<SaveDestroidChestReactiveSystem>(contexts.game);

    Add<ClearAllSavableListReactiveSystem>(contexts);  // last, so it has the last word over the captures
}
