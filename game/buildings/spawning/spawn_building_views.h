#pragma once

#include "engine/effects/particle_effect.h"
#include "game/buildings/general/folding_view.h"
#include "game/buildings/general/zone_parts.h"

class Bot;

/// A building that is bought with silver and then turns out allies. Its upgrade level is their armour level.
class SpawnBuildingView : public FoldingView,
                          public IBuildPurchasedListener,
                          public ICurrentCurrencyListener,
                          public ISetActiveListener,
                          public IBotSpawnPointSpawnTimerListener,
                          public IBuildUpgradeLevelListener,
                          public ISetDefaultStateListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnBuildPurchased(GameEntity& entity, bool bought) final;
    void OnCurrentCurrency(GameEntity& entity, int paid) final;
    void OnSetActive(GameEntity& entity, bool stands) final;
    void OnBotSpawnPointSpawnTimer(GameEntity& entity, float seconds) final;
    void OnBuildUpgradeLevel(GameEntity& entity, int level) final;
    void OnSetDefaultState(GameEntity& entity) final { ApplyDefaultState(entity); }

protected:
    explicit SpawnBuildingView(float fillTime) : _fillTime(fillTime) {}

    virtual void ApplyDefaultState(GameEntity& entity) const;

private:
    void BindUpgradeZones();
    Tween MakeJump(SceneObject& house) const;

    int price = 1;
    int targetPlayerLevelForActiveBuild = 1;
    bool purchased = false;
    bool firstBuild = false;
    bool buildHide = false;
    int buildUpgradMaxLevel = 0;

    float spawnTime = 1;
    Template<Bot> botPrefab;
    Ref<SceneObject> spawnPoint;

    /// One look for each upgrade level.
    std::vector<Ref<SceneObject>> upgradeViews;
    Ref<SceneObject> purchaseState;
    Ref<SceneObject> notPurchaseState;
    Ref<Image> sliderImage;
    PriceDisplay _price;
    float _fillTime;
    PopAnimation _placement;

    Ref<ParticleEffect> _pixeledPuf;
    Ref<SceneObject> targetHouseAnimationGO;
    Vector3 endHouseJumpPosition;
    float jumpHouseAnimationTime = 0.5f;
    Tween _jump;

    Bounds _bounds;
};

/// Trains one soldier after another for as long as a wait point is free.
class BotSpawnPointView final : public SpawnBuildingView {
public:
    BotSpawnPointView() : SpawnBuildingView(PriceDisplay::kFillTime) {}

    void Init(GameEntity& entity) override;

private:
    void ApplyDefaultState(GameEntity& entity) const override;
};

/// Raises a single stone giant. These buildings go on sale one after the other.
class GolemSpawnBuildingView final : public SpawnBuildingView {
public:
    GolemSpawnBuildingView() : SpawnBuildingView(kFillTime) {}

    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

private:
    static constexpr float kFillTime = 0.3f;

    void ApplyDefaultState(GameEntity& entity) const override;

    bool readyForPurchase = false;
};
