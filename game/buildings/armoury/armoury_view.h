/*
 * Joins the armoury's entity, its scene objects and its forge. Describe registers the settings,
 * Init copies them to the entity and subscribes this view, and the callbacks carry later changes
 * to the labels, the models and the forge. Init has to come before the callbacks, as it takes the
 * pad boxes and binds the forge.
 */
#pragma once

#include "game/buildings/armoury/forge.h"
#include "game/buildings/general/folding_view.h"
#include "game/buildings/upgrades/upgrade_zone_view.h"

/// The building that turns silver into weapons. Its pad first takes its price, and from then on its raw material.
class ArmouryView final : public FoldingView,
                          public IBuildPurchasedListener,
                          public ICurrentCurrencyListener,
                          public ISetActiveListener,
                          public ICurrentQuantityResourceListener,
                          public IArmouryInstantiateWeaponListener,
                          public IArmouryCurentQuantityWeaponListener,
                          public ISetDefaultStateListener,
                          public IBuildUpgradeLevelListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnBuildPurchased(GameEntity& entity, bool bought) override;
    // The price is read from the entity, where Init has put it.
    void OnCurrentCurrency(GameEntity& entity, int paid) override { _price.Show(paid, entity.buildPrice().value); }
    void OnSetActive(GameEntity& entity, bool stands) override;
    void OnCurrentQuantityResource(GameEntity& entity, int stock) override;
    void OnArmouryInstantiateWeapon(GameEntity& entity, bool producing) override;
    void OnArmouryCurentQuantityWeapon(GameEntity& entity, int weapons) override;
    void OnSetDefaultState(GameEntity& entity) override;
    void OnBuildUpgradeLevel(GameEntity& entity, int level) override;

private:
    std::string FindFault() const;
    void ApplyDefaultState(GameEntity& entity) const;
    // The pad in force: the price's until the purchase, then the silver's.
    Bounds ZoneBox(bool bought) const { return bought ? _stockBox : _purchaseBox; }

    int price = 1;
    int targetPlayerLevelForActive = 1;
    bool firstBuild = false;
    bool buildHide = false;
    // Levels start at 0, so a value of 3 calls for four weapon materials.
    int buildUpgradeMaxLevel = 0;
    // The forge tests this before a pass, which then adds 2, so the rack may end one above it.
    int maxQuantityWeapon = 2;
    int maxQuantityResource = 1;

    Ref<UpgradeZoneView> upgradeZoneView;
    Ref<DetectionArea> detectionAreaNotPurchased;
    Ref<DetectionArea> detectionAreaPurchased;
    Ref<SceneObject> pickupWeaponPoint;

    Ref<SceneObject> notPurchasedGO;
    Ref<SceneObject> purchasedGO;
    Ref<Label> currentArmouryResource;
    Ref<Label> levelUpgradeText;
    Ref<ParticleEffect> armouryPSPuffUpgrade;
    /// By upgrade level.
    std::vector<Sprite> weaponSprites;
    Ref<Image> weaponImage;
    PriceDisplay _price;
    Forge _forge;

    // Taken at binding, since the areas are out of place while the base is folded.
    Bounds _purchaseBox;
    Bounds _stockBox;
};
