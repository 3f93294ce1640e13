#pragma once

#include "game/buildings/general/zone_parts.h"
#include "game/core/detection_area.h"

/// The pad beside a building on which its next upgrade is paid for.
class UpgradeZoneView final : public MonoBehAdvGame,
                              public IAvailableUpgradeListener,
                              public ICurrentCurrencyListener,
                              public IUpgradePurchaseListener,
                              public ISetDefaultStateListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    /// Makes the zone's entity, selling `maxLevel` upgrades of that building. Throws if the lists are too short.
    void BindFor(const SceneObject& building, int maxLevel);
    /// Counts `sold` upgrades as bought and, unless that is all of them, asks the price and hero level of the next.
    void StartAtLevel(int sold) const;
    /// What the upgrade after `sold` others costs.
    int PriceAfter(int sold) const { return upgradePrice.at(static_cast<std::size_t>(sold)); }

    void OnAvailableUpgrade(GameEntity& entity, bool offered) override;
    void OnCurrentCurrency(GameEntity& entity, int paid) override { _price.Show(paid, entity.upgradePrice().value); }
    void OnUpgradePurchase(GameEntity& entity) override;
    void OnSetDefaultState(GameEntity& entity) override { ApplyDefaultState(entity); }

private:
    void ApplyDefaultState(GameEntity& entity) const;

    // Both by the number of upgrades already sold.
    std::vector<int> upgradePrice;
    std::vector<int> playerLevelForActive;
    Ref<DetectionArea> detectionArea;
    PriceDisplay _price;

    /// Taken at binding, since the area is out of place while its building is folded.
    Bounds _bounds;
};
