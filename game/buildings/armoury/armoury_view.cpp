/*
 * Binds the armoury's scene objects to its entity and shows the entity's changes on screen. Init
 * fills the entity with defaults, subscribes to its components and asks for saved data. From then
 * on the callbacks update what is shown and, where silver, weapons or the switch have changed, let
 * the forge start or stop. A reset abandons the forge's pass and then writes the same defaults
 * again.
 */
#include "game/buildings/armoury/armoury_view.h"

const RegisterBehaviour<ArmouryView> kArmouryView("ArmouryView");

namespace {

template <class Item>
void ShowFirst(int count, const std::vector<Ref<Item>>& items) {
    // With a count of 2 and four items, indices 0 and 1 are shown and 2 and 3 hidden; a count of 0
    // hides them all.
    for (int index = 0; const auto& item : items) item->Object().SetActive(index++ < count);
}

}  // namespace

void ArmouryView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("price", price).AtLeast(1);
    fields.Add("targetPlayerLevelForActive", targetPlayerLevelForActive).AtLeast(0);
    fields.Add("firstBuild", firstBuild);
    fields.Add("buildHide", buildHide);
    fields.Add("buildUpgradeMaxLevel", buildUpgradeMaxLevel).AtLeast(0);
    fields.Add("maxQuantityWeapon", maxQuantityWeapon).AtLeast(1);
    fields.Add("maxQuantityResource", maxQuantityResource).AtLeast(1);
    fields.Add("upgradeZoneView", upgradeZoneView).Required();
    fields.Add("detectionAreaNotPurchased", detectionAreaNotPurchased).Required();
    fields.Add("detectionAreaPurchased", detectionAreaPurchased).Required();
    fields.Add("pickupWeaponPoint", pickupWeaponPoint).Required();
    fields.Add("notPurchasedGO", notPurchasedGO).Required();
    fields.Add("purchasedGO", purchasedGO).Required();
    fields.Add("currentCurrencyText", _price.text).Required();
    fields.Add("fillingArmoury", _price.fill).Required();
    fields.Add("currentArmouryResource", currentArmouryResource).Required();
    fields.Add("levelUpgradeText", levelUpgradeText).Required();
    fields.Add("armouryPSPuffUpgrade", armouryPSPuffUpgrade).Required();
    fields.Add("weaponSprites", weaponSprites).Required();
    fields.Add("weaponImage", weaponImage).Required();
    _forge.Describe(fields);
    fields.Check([this] { return FindFault(); });
}

// The lists are indexed with at(), which throws when a list is too short. Levels run from 0, so a
// top level of 3 needs 4 materials, while a rack for 5 weapons needs 5 slots, the last at index 4.
std::string ArmouryView::FindFault() const {
    if (std::ssize(_forge.weaponBoxMaterials) <= buildUpgradeMaxLevel)
        return "weaponBoxMaterials needs an entry for every level";
    if (std::ssize(_forge.weaponBoxes) < maxQuantityWeapon) return "weaponBoxes is shorter than maxQuantityWeapon";
    if (std::ssize(_forge.silverViews) < maxQuantityResource) return "silverViews is shorter than maxQuantityResource";
    return {};
}

void ArmouryView::Init(GameEntity& entity) {
    upgradeZoneView->BindFor(Object(), buildUpgradeMaxLevel);
    FoldingView::Init(entity);
    _purchaseBox = detectionAreaNotPurchased->Bounds();
    _stockBox = detectionAreaPurchased->Bounds();

    entity.isArmoury(true);
    entity.isBuild(true);
    entity.isFirstBuild(firstBuild);
    entity.AddBounds(_purchaseBox);
    entity.AddBuildPrice(price);
    entity.AddPlayerLevelForActive(targetPlayerLevelForActive);
    entity.AddSetActive(false);
    entity.AddActive(false);
    entity.AddPickupWeaponPoint(pickupWeaponPoint->Position());
    entity.AddArmouryPointLockShow(false);
    // The defaults go in before the load is asked for below, so that they cannot overwrite what it
    // brings.
    ApplyDefaultState(entity);

    entity.AddBuildPurchasedListener(this);
    entity.AddCurrentCurrencyListener(this);
    entity.AddSetActiveListener(this);
    entity.AddCurrentQuantityResourceListener(this);
    entity.AddArmouryInstantiateWeaponListener(this);
    entity.AddArmouryCurentQuantityWeaponListener(this);
    entity.AddSetDefaultStateListener(this);
    entity.AddBuildUpgradeLevelListener(this);
    ListenToUnwrap();

    entity.AddDataKey("armory");
    entity.systemTriggerLoadData(true);
    _forge.Bind(entity);
}

// Runs both on a new entity and on a reset, hence Replace throughout. The flags agree with the
// counts: with no silver the stock is empty, and as both maximums are at least 1, nothing is full.
void ArmouryView::ApplyDefaultState(GameEntity& entity) const {
    entity.ReplaceCurrentCurrency(0);
    entity.ReplaceBuildPurchased(false);
    entity.ReplaceBuildHide(buildHide);
    entity.ReplaceBuildUpgradeLevel(0);
    entity.ReplaceBuildUpgradeMaxLevel(buildUpgradeMaxLevel);
    entity.ReplaceBuildMaxLevel(false);

    entity.ReplaceCurrentQuantityResource(0);
    entity.ReplaceArmouryMaxResource(maxQuantityResource);
    entity.ReplaceArmouryFullResource(false);
    entity.ReplaceArmouryResourceEmpty(true);

    entity.ReplaceArmouryCurentQuantityWeapon(0);
    entity.ReplaceArmouryCurentQuantityAvailableWeapon(0);
    entity.ReplaceArmouryMaxQuantityWeapon(maxQuantityWeapon);
    entity.ReplaceArmouryFullWeapon(false);
    entity.ReplaceArmouryInstantiateWeapon(false);
}

void ArmouryView::OnSetDefaultState(GameEntity& entity) {
    // Must come first: a pass that still owed its silver would otherwise ask for it when the
    // switch goes off, and take 1 from a stock just set to 0.
    _forge.Abandon();
    ApplyDefaultState(entity);
}

void ArmouryView::OnBuildPurchased(GameEntity& entity, bool bought) {
    notPurchasedGO->SetActive(!bought);
    purchasedGO->SetActive(bought);
    // One entity serves both pads, so its bounds move from the one that takes the price to the one
    // that takes silver.
    entity.ReplaceBounds(ZoneBox(bought));
}

void ArmouryView::OnSetActive(GameEntity& entity, bool stands) {
    Object().SetActive(stands);
    entity.ReplaceBounds(stands ? ZoneBox(entity.buildPurchased().value) : Bounds());
}

void ArmouryView::OnCurrentQuantityResource(GameEntity& entity, int stock) {
    currentArmouryResource->text = fmt::format("{0} / {1}", stock, entity.armouryMaxResource().value);
    // The ingots are shown before the forge hears of the change, because it may begin a pass at
    // once with the last one shown.
    ShowFirst(stock, _forge.silverViews);
    _forge.NoteStockChange();
}

void ArmouryView::OnArmouryInstantiateWeapon(GameEntity& /*entity*/, bool producing) {
    if (!producing) return _forge.Stop();
    _forge.WorkIfPossible();
}

void ArmouryView::OnArmouryCurentQuantityWeapon(GameEntity& /*entity*/, int weapons) {
    ShowFirst(weapons, _forge.weaponBoxes);
    // A pickup may have made room. If the switch is still off the call does nothing, and the
    // switch's own callback starts the forge later.
    _forge.WorkIfPossible();
}

void ArmouryView::OnBuildUpgradeLevel(GameEntity& entity, int level) {
    armouryPSPuffUpgrade->Play();
    const bool isMax = entity.buildMaxLevel().value;
    levelUpgradeText->text = isMax ? "max" : std::to_string(level);
    if (isMax) _price.EmptyFill();
    for (const auto& box : _forge.weaponBoxes) box->SetMaterial(_forge.weaponBoxMaterials.at(level));
    // A level beyond the sprites falls back to the first: with 2 sprites, level 2 shows index 0.
    weaponImage->sprite = weaponSprites[level < std::ssize(weaponSprites) ? level : 0];
}
