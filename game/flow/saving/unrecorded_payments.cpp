#include "game/flow/saving/unrecorded_payments.h"

#include "game/buildings/upgrades/upgrade_zone_view.h"
#include "game/core/queries.h"

namespace Saving {
namespace {

/// The price of the upgrade that the zone of that building has just sold, while its building's level is still to rise.
int PriceOfSoldUpgrade(const GameGroup& zones, int buildingHashCode) {
    const GameEntity* zone = zones.Find([buildingHashCode](const GameEntity& upgrade) {
        return upgrade.hashCodeBuildingToUpgrade().value == buildingHashCode;
    });
    if (!zone) return 0;
    return ObjectOf(*zone).Get<UpgradeZoneView>().PriceAfter(zone->upgradeCurrentLevel().value - 1);
}

}  // namespace

UnrecordedPayments FindUnrecordedPayments(GameContext& game) {
    UnrecordedPayments held;
    const GameGroup& zones = game.GetGroup(GameMatcher::AllOf(
        GameMatcher::BuildUpgradeZone(), GameMatcher::CurrentCurrency(), GameMatcher::HashCodeBuildingToUpgrade(),
        GameMatcher::UpgradeCurrentLevel(), GameMatcher::Transform()));
    for (const GameEntity& zone : zones) held.silver += zone.currentCurrency().value;
    // A sold upgrade's zone starts on the next at once; the building takes the level in the frame after.
    for (const GameEntity& sale :
         game.GetGroup(GameMatcher::AllOf(GameMatcher::BuildLevelUp(), GameMatcher::RequestHashCode())))
        held.silver += PriceOfSoldUpgrade(zones, sale.requestHashCode().value);

    for (const GameEntity& convertor :
         game.GetGroup(GameMatcher::AllOf(GameMatcher::Convertor(), GameMatcher::CurrentCurrency())))
        held.gold += convertor.currentCurrency().value;
    // Silver carried over to the next stage is in the list of carried coins instead.
    held.silver += game.GetGroup(GameMatcher::AllOf(GameMatcher::Silver(), GameMatcher::SilverForConvertor())
                                     .NoneOf(GameMatcher::TransferedMoney()))
                       .count();
    return held;
}

int SavedAmountOfHeroZone(const GameEntity& zone, const GameEntity& user) {
    const int paid = zone.currentCurrency().value;
    // No coin is taken while a new level is celebrated, so the amount is still the one that bought it.
    return paid >= zone.buildPrice().value && user.playerLevelUpPlayAnimation().value ? 0 : paid;
}

bool IsHeldByStorage(const GameEntity& coin) {
    // A coin that the hero has taken keeps the mark of its move, even when he drops it as he falls.
    return coin.isStorageSilver() && coin.isUnStackedMoney() && !coin.isRelocatingMoney();
}

int SavedCountOfStorage(const GameEntity& storage, GameContext& game) {
    int handedOut = 0;
    for (const GameEntity& coin :
         game.GetGroup(GameMatcher::AllOf(GameMatcher::StorageSilver(), GameMatcher::UnStackedMoney()))) {
        if (IsHeldByStorage(coin)) ++handedOut;
    }
    return storage.storageItemCount().value + handedOut;
}

}  // namespace Saving
