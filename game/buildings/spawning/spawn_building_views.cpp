/*
 * Turns the settings of a spawn building into components and shows its state: bought or not, coins
 * paid, training progress and the look of the present upgrade level. Init adds the fixed values,
 * has the virtual ApplyDefaultState write those that change during play, and then registers the
 * view for their changes. The two derived views set the flag of their kind before the shared Init
 * and add their own values to the default state.
 */
#include "game/buildings/spawning/spawn_building_views.h"

#include "game/buildings/upgrades/upgrade_zone_view.h"
#include "game/core/detection_area.h"
#include "game/core/game_tools.h"
#include "game/units/views/bot.h"

const RegisterBehaviour<BotSpawnPointView> kBotSpawnPointView("BotSpawnPointView");
const RegisterBehaviour<GolemSpawnBuildingView> kGolemSpawnBuildingView("GolemSpawnBuildingView");

void SpawnBuildingView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("price", price).AtLeast(1);
    fields.Add("targetPlayerLevelForActiveBuild", targetPlayerLevelForActiveBuild).AtLeast(0);
    fields.Add("purchased", purchased);
    fields.Add("firstBuild", firstBuild);
    fields.Add("buildHide", buildHide);
    fields.Add("buildUpgradMaxLevel", buildUpgradMaxLevel).AtLeast(0);
    fields.Add("spawnTime", spawnTime).Above(0);
    fields.Add("botPrefab", botPrefab).Required();
    fields.Add("spawnPoint", spawnPoint).Required();
    fields.Add("upgradeViews", upgradeViews).Required();
    fields.Add("purchaseState", purchaseState).Required();
    fields.Add("notPurchaseState", notPurchaseState).Required();
    fields.Add("fillingBotZone", _price.fill).Required();
    fields.Add("currentStateText", _price.text).Required();
    fields.Add("sliderImage", sliderImage).Required();
    fields.Add("_pixeledPuf", _pixeledPuf).Required();
    fields.Add("targetHouseAnimationGO", targetHouseAnimationGO).Required();
    fields.Add("endHouseJumpPosition", endHouseJumpPosition);
    fields.Add("jumpHouseAnimationTime", jumpHouseAnimationTime).AtLeast(0);
    fields.Add("targetPlaceAnimationGO", _placement.target).Required();
    fields.Add("endPlaceScaleValue", _placement.endScale);
    fields.Add("scalePlaceAnimationTime", _placement.seconds).AtLeast(0);
    // Levels count from 0, so a highest level of 3 needs four looks.
    fields.Check([this] {
        return std::ssize(upgradeViews) > buildUpgradMaxLevel ? "" : "upgradeViews needs an entry for every level";
    });
}

void SpawnBuildingView::Init(GameEntity& entity) {
    // Kept in a member because OnSetActive takes the bounds off the entity and later needs them to
    // put them back.
    _bounds = FirstDetectionBox(Object());
    FoldingView::Init(entity);
    entity.isBuild(true);
    entity.isFirstBuild(firstBuild);
    entity.AddBuildPrice(price);
    entity.AddPlayerLevelForActive(targetPlayerLevelForActiveBuild);
    entity.AddActive(false);
    entity.AddBotSpawnPointSpawnTime(spawnTime);
    entity.AddBounds(_bounds);
    entity.AddBotUnitPrefab(botPrefab);
    entity.AddSpawnPoint(spawnPoint->Position());
    // Calls the derived class's version, so the components special to its kind are set here too.
    ApplyDefaultState(entity);

    entity.AddBuildPurchasedListener(this);
    entity.AddCurrentCurrencyListener(this);
    entity.AddSetActiveListener(this);
    entity.AddBotSpawnPointSpawnTimerListener(this);
    entity.AddBuildUpgradeLevelListener(this);
    entity.AddSetDefaultStateListener(this);
    ListenToUnwrap();
    BindUpgradeZones();
}

void SpawnBuildingView::BindUpgradeZones() {
    std::vector<Ref<UpgradeZoneView>> zones;
    GameTools::FindComponentsInParent(Object(), zones);
    for (const auto& zone : zones) zone->BindFor(Object(), buildUpgradMaxLevel);
}

// Uses Replace throughout, so it serves both a fresh entity, which has none of these components
// yet, and the return of a used one to its start.
void SpawnBuildingView::ApplyDefaultState(GameEntity& entity) const {
    entity.ReplaceBuildUpgradeLevel(0);
    entity.ReplaceCurrentCurrency(0);
    entity.ReplaceBuildHide(buildHide);
    entity.ReplaceBuildPurchased(purchased);
    entity.ReplaceBuildUpgradeMaxLevel(buildUpgradMaxLevel);
    entity.ReplaceBuildMaxLevel(false);
    entity.ReplaceNewBuilding(true);
}

void SpawnBuildingView::OnBuildPurchased(GameEntity& /*entity*/, bool bought) {
    notPurchaseState->SetActive(!bought);
    purchaseState->SetActive(bought);
    if (!bought) return;
    // Made once and then restarted. If OnBuildUpgradeLevel has already stored a jump for the
    // current look, that one is played instead.
    if (!_jump) _jump = MakeJump(*targetHouseAnimationGO);
    _jump.Restart();
}

void SpawnBuildingView::OnCurrentCurrency(GameEntity& entity, int paid) {
    _price.Show(paid, entity.buildPrice().value, _fillTime);
}

void SpawnBuildingView::OnSetActive(GameEntity& entity, bool stands) {
    Object().SetActive(stands);
    _placement.Play();
    // While the building does not stand, empty bounds leave the entity without an area to step
    // into.
    entity.ReplaceBounds(stands ? _bounds : Bounds());
}

void SpawnBuildingView::OnBotSpawnPointSpawnTimer(GameEntity& entity, float seconds) {
    // At 2 of 8 seconds the slider is a quarter full. Describe demands a spawn time above 0, which
    // keeps the division valid.
    sliderImage->SetFillAmount(seconds / entity.botSpawnPointSpawnTime().value);
}

void SpawnBuildingView::OnBuildUpgradeLevel(GameEntity& /*entity*/, int level) {
    for (int index = 0; const auto& look : upgradeViews) {
        // Compares first and counts afterwards. Level 1 with three looks gives off, on, off.
        const bool isCurrent = index++ == level;
        look->SetActive(isCurrent);
        if (!isCurrent) continue;
        // The old jump belongs to the look that has just been replaced, and it is a kept tween, so
        // it is ended before its handle is overwritten.
        _jump.Kill();
        _jump = MakeJump(*look);
    }
}

// Kept, so that OnBuildPurchased can restart it after it has finished. The callbacks hold their
// own copy of the puff's reference and do not touch the view.
Tween SpawnBuildingView::MakeJump(SceneObject& house) const {
    constexpr float kJumpPower = 2;
    return Tweens::LocalJump(house, endHouseJumpPosition, kJumpPower, 1, jumpHouseAnimationTime)
        .Eased(Ease::OutBounce)
        .Kept()
        .OnStart([puff = _pixeledPuf] { puff->Play(); })
        .OnComplete([puff = _pixeledPuf] { puff->Stop(); });
}

void BotSpawnPointView::Init(GameEntity& entity) {
    entity.isBotSpawnPoint(true);
    SpawnBuildingView::Init(entity);
}

void BotSpawnPointView::ApplyDefaultState(GameEntity& entity) const {
    SpawnBuildingView::ApplyDefaultState(entity);
    entity.ReplaceForVideoCreateSecondBot(false);
    entity.ReplaceBotSpawnPointLockShow(false);
    // A fresh entity has neither component, hence the tests. After a reset the building no longer
    // holds on to the wait point it had reserved.
    if (entity.hasBotSpawnPointTargetPointForBot()) entity.RemoveBotSpawnPointTargetPointForBot();
    if (entity.hasBotSpawnPointTargetPointForBotIndex()) entity.RemoveBotSpawnPointTargetPointForBotIndex();
}

void GolemSpawnBuildingView::Describe(Fields& fields) {
    SpawnBuildingView::Describe(fields);
    fields.Add("readyForPurchase", readyForPurchase);
}

void GolemSpawnBuildingView::Init(GameEntity& entity) {
    entity.isGolemSpawnBuilding(true);
    // Added once here and not part of ApplyDefaultState, so a return to the default state leaves
    // both values as they are.
    entity.AddGolemSpawned(false);
    entity.AddGolemSpawnPointLockShow(false);
    SpawnBuildingView::Init(entity);
}

void GolemSpawnBuildingView::ApplyDefaultState(GameEntity& entity) const {
    SpawnBuildingView::ApplyDefaultState(entity);
    // The purchase of the building before it may have set this to true; the default state brings
    // back the configured value and with it the order of the chain.
    entity.ReplaceGolemSpawnBuildReadyForPurchase(readyForPurchase);
}
