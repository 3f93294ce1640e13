/*
 * Puts a price on the next upgrade of one building and passes a finished sale on. BindFor creates
 * the entity and ties it to the building's id; after that the systems write to the entity and the
 * listener methods answer. The number of upgrades sold is the index into both lists, for a
 * restored game as for a fresh sale.
 */
#include "game/buildings/upgrades/upgrade_zone_view.h"

#include "game/core/queries.h"

const RegisterBehaviour<UpgradeZoneView> kUpgradeZoneView("UpgradeZoneView");

void UpgradeZoneView::Describe(Fields& fields) {
    MonoBehAdvGame::Describe(fields);
    fields.Add("upgradePrice", upgradePrice).AtLeast(1).Required();
    fields.Add("playerLevelForActive", playerLevelForActive).AtLeast(0).Required();
    fields.Add("detectionArea", detectionArea).Required();
    fields.Add("currentCurrencyText", _price.text).Required();
    fields.Add("fillingUpgradeZone", _price.fill).Required();
}

void UpgradeZoneView::BindFor(const SceneObject& building, int maxLevel) {
    // Checked once here, so that StartAtLevel can index both lists unchecked: 3 upgrades use
    // entries 0 to 2.
    if (std::ssize(upgradePrice) < maxLevel || std::ssize(playerLevelForActive) < maxLevel) {
        throw std::runtime_error(
            fmt::format(R"("{}" needs a price and a hero level for each of {} upgrades)", Object().Path(), maxLevel));
    }
    GameEntity& zone = BindToNewEntity(*this);
    zone.AddHashCodeBuildingToUpgrade(building.Id());
    zone.AddUpgradeMaxLevel(maxLevel);
}

void UpgradeZoneView::Init(GameEntity& entity) {
    MonoBehAdvGame::Init(entity);
    _bounds = detectionArea->Bounds();
    entity.isBuildUpgradeZone(true);
    entity.AddActive(false);
    entity.AddBounds(_bounds);
    entity.AddUpgradeZoneLockShow(false);
    ApplyDefaultState(entity);

    entity.AddAvailableUpgradeListener(this);
    entity.AddCurrentCurrencyListener(this);
    entity.AddUpgradePurchaseListener(this);
    entity.AddSetDefaultStateListener(this);
}

// Active is not set here, but replacing the required hero level triggers the system that works it
// out.
void UpgradeZoneView::ApplyDefaultState(GameEntity& entity) const {
    entity.ReplaceUpgradeCurrentLevel(0);
    entity.ReplaceCurrentCurrency(0);
    entity.ReplaceUpgradePrice(upgradePrice.front());
    entity.ReplacePlayerLevelForActive(playerLevelForActive.front());
    entity.ReplaceAvailableUpgrade(false);
}

void UpgradeZoneView::StartAtLevel(int sold) const {
    GameEntity& zone = gameEntity();
    zone.ReplaceUpgradeCurrentLevel(sold);
    zone.ReplaceCurrentCurrency(0);
    // At the maximum there may be no further entry: lists of 3 for 3 upgrades end at index 2.
    if (sold < zone.upgradeMaxLevel().value) {
        zone.ReplaceUpgradePrice(upgradePrice[sold]);
        zone.ReplacePlayerLevelForActive(playerLevelForActive[sold]);
    } else {
        // The building closes the zone two frames from now, which on a slow machine is time enough to lose a coin.
        zone.ReplaceAvailableUpgrade(false);
    }
}

// A closed zone gets default bounds as well as being hidden, and the stored ones return with the
// next offer.
void UpgradeZoneView::OnAvailableUpgrade(GameEntity& entity, bool offered) {
    entity.ReplaceBounds(offered ? _bounds : Bounds());
    Object().SetActive(offered);
}

void UpgradeZoneView::OnUpgradePurchase(GameEntity& entity) {
    // The payment system has already raised the level, so it is the number sold including this
    // sale.
    StartAtLevel(entity.upgradeCurrentLevel().value);

    GameEntity& request = SharedGame().CreateEntity();
    request.requestBuildLevelUp(true);
    request.AddRequestHashCode(entity.hashCodeBuildingToUpgrade().value);
    entity.requestCheckActiveUpgradeZone(true);
}
