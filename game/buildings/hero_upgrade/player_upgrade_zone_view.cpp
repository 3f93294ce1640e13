/*
 * Puts the upgrade zone's settings on its entity and keeps its sign up to date with the price, the
 * level and the state at the cap. The paid amount is reported by the zone's own entity, level and
 * cap by the shared user data entity, so Init registers the view with both.
 */
#include "game/buildings/hero_upgrade/player_upgrade_zone_view.h"

#include "game/core/detection_area.h"
#include "game/core/queries.h"

const RegisterBehaviour<PlayerUpgradeZoneView> kPlayerUpgradeZoneView("PlayerUpgradeZoneView");

namespace {

GameEntity& User() {
    return *SharedGame().userDataEntity();
}

}  // namespace

void PlayerUpgradeZoneView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("priceForNextLevel", priceForNextLevel).AtLeast(1).Required();
    fields.Add("targetCurrencyForUpgrade", targetCurrencyForUpgrade).AtLeast(1);
    fields.Add("currentCurrency", currentCurrency).AtLeast(0);
    fields.Add("upgradeLevelText", upgradeLevelText).Required();
    fields.Add("currentCurrencyText", _price.text).Required();
    fields.Add("fillingPlayerZone", _price.fill).Required();
    fields.Add("nonMaxLevelGO", nonMaxLevelGO).Required();
    fields.Add("maxLevelGO", maxLevelGO).Required();
    fields.Add("targetAnimationGO", _levelUpPop.target).Required();
    fields.Add("endScaleValue", _levelUpPop.endScale);
    fields.Add("scaleAnimationTime", _levelUpPop.seconds).AtLeast(0);
}

void PlayerUpgradeZoneView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.isPlayerUpgradeZone(true);
    entity.isBuild(true);
    entity.AddBuildHide(false);
    entity.AddActive(true);
    entity.AddBuildPrice(targetCurrencyForUpgrade);
    entity.AddCurrentCurrency(currentCurrency);
    entity.AddPlayerUpgradeZoneNextLevelMultiplyList(priceForNextLevel);
    entity.AddBounds(FirstDetectionBox(Object()));

    entity.AddCurrentCurrencyListener(this);
    entity.AddBuildHideListener(this);
    User().AddUserDataMaxPlayerLevelReachedListener(this);
    User().AddUserDataPlayerLevelListener(this);
    ListenToUnwrap();
    entity.AddDataKey("plUpgrade");
}

// At the cap nothing is drawn, as it would fill the image that OnUserDataMaxPlayerLevelReached has
// emptied.
void PlayerUpgradeZoneView::OnCurrentCurrency(GameEntity& entity, int paid) {
    if (!User().userDataMaxPlayerLevelReached().value) _price.Show(paid, entity.buildPrice().value);
}

void PlayerUpgradeZoneView::OnUserDataMaxPlayerLevelReached(GameEntity& /*user*/, bool atCap) {
    // Sets the number alone and leaves the fill as it is. With 30 of 100 paid it reads 70.
    _price.ShowMissing(gameEntity().currentCurrency().value, gameEntity().buildPrice().value);
    if (atCap) _price.EmptyFill();
    maxLevelGO->SetActive(atCap);
    nonMaxLevelGO->SetActive(!atCap);
}

void PlayerUpgradeZoneView::OnUserDataPlayerLevel(GameEntity& /*user*/, int level) {
    // Level 1 is written without the pop; from 2 on it plays with each report of a level.
    if (level > 1) _levelUpPop.Play();
    upgradeLevelText->text = std::to_string(level);
}
