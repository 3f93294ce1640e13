/*
 * Assembles the coin systems in the order in which they run within a frame. Piles are set up
 * first, then come chests, conversion and drops, then pickups and payments, and last the systems
 * that lay coins out. A mark set or removed by an earlier system is thus seen by a later one in
 * the same frame, so moving a line can delay its effect by a frame.
 */
#include "game/economy/coins/money_systems.h"

#include "game/economy/chests/chest_systems.h"
#include "game/economy/coins/back_stack_systems.h"
#include "game/economy/coins/drop_systems.h"
#include "game/economy/coins/pickup_systems.h"
#include "game/economy/coins/pile_systems.h"
#include "game/economy/convertor/conversion_systems.h"
#include "game/economy/spending/paid_coin_systems.h"

MoneySystems::MoneySystems(GameContext& game, StateContext& state, const GameConfig& config) {
    using namespace Coins;

    Add<RequestMoneyReactSystem>(game, config);  // first, so what the others ask for is a coin in the next frame
    // The five pile entities are made at initialization, so StartLevelSilverPackSystem finds them
    // when play starts and can set their counts.
    Add<StarterStackMoneyInitializeSystem>(game);
    Add<StartLevelSilverPackSystem>(game, config);
    Add<SecondStackMoneyInitializeSystem>(game);
    Add<ThirdStackMoneyInitializeSystem>(game);
    Add<FourthStackMoneyInitializeSystem>(game);
    Add<FifthStackMoneyInitializeSystem>(game);
    Add<RemoveAllMoneyAfterLevelCompletedReactSystem>(game, state);
    Add<MoneySpawnOnBackOfPlayerAfterLoadingReactSystem>(game);

    Add<PopUpChestAfterPlayerGotInsideDetectionArea>(game);
    Add<OpenChestForPlayerSystem>(game);
    Add<CreateChestMoneyPackSystem>(game, config);
    Add<SpawnMoneyInsideChestSystem>(game, config);
    Add<DestoryChestAfterEmptyItSystem>(game);
    Add<DestroyChestAfterCompleteLvlSystem>(game, state);

    Add<ConvertGoldToSilverReactSystem>(game);
    Add<CreateSilverInsideConvertorReactSystem>(game);

    Add<UnitDropMoneyWhenDieSystem>(game, config);
    Add<DroppedMoneyJumpAnimationSystem>(game);
    // The hero's coins get their drop mark here, and the next system tosses them in the same
    // frame.
    Add<PlayerDropAllMoneyWhenDieSystem>(game);
    Add<PlayerMoneyDropJumpAnimationSystem>(game);

    // After the drops, so a coin scattered in this frame already bears PlayerMoneyDrop and is not
    // snatched up at once.
    Add<MoneyCollectedByPlayerSystem>(game);
    Add<StackCollectedByPlayerSystem>(game);
    Add<SecondStackCollectedByPlayerSystem>(game);
    Add<ThirdStackCollectedByPlayerSystem>(game);
    Add<FourthStackCollectedByPlayerSystem>(game);
    Add<FifthStackCollectedByPlayerSystem>(game);

    Add<DecreaseGoldSystem>(game);
    Add<DecreaseSilverSystem>(game);
    Add<ArmoryDecreaseSilverSystem>(game);

    // After pickups and payments, so that their coins take off and the back closes up in the same frame.
    Add<RelocateMoneyFromStackSystem>(game);
    Add<RelocateMoneyToStackSystem>(game);
    Add<MoneyGetOnPositionBehindSystem>(game);
    Add<MoneyStackSortSystem>(game, config);

    // Both of these put TransferedMoney on the coins they gather, and the sorter after them reacts
    // to that mark.
    Add<MoneyTransformToNextLevelReactSystem>(game);
    Add<MoneyTransformToStarterStackFromTransferedPileReactSystem>(game);
    Add<TransferedMoneyStackSortSystem>(game, config);
    // Pickups have removed their marks by now, so each pile is restacked without the taken coin in
    // the same frame.
    Add<MoneyStarterStackSortSystem>(game, config);
    Add<MoneySecondStackSortSystem>(game, config);
    Add<MoneyThirdStackSortSystem>(game, config);
    Add<MoneyFourthStackSortSystem>(game, config);
    Add<MoneyFifthStackSortSystem>(game, config);
}
