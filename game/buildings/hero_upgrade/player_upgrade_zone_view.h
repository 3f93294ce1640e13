#pragma once

#include "game/buildings/general/folding_view.h"
#include "game/buildings/general/zone_parts.h"

/// The shrine at which gold buys the hero's levels.
class PlayerUpgradeZoneView final : public FoldingView,
                                    public ICurrentCurrencyListener,
                                    public IBuildHideListener,
                                    public IUserDataMaxPlayerLevelReachedListener,
                                    public IUserDataPlayerLevelListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnCurrentCurrency(GameEntity& entity, int paid) override;
    void OnBuildHide(GameEntity& /*entity*/, bool hidden) override { Object().SetActive(!hidden); }
    void OnUserDataMaxPlayerLevelReached(GameEntity& user, bool atCap) override;
    void OnUserDataPlayerLevel(GameEntity& user, int level) override;

private:
    /// By the hero's present level; the last entry serves all higher ones.
    std::vector<int> priceForNextLevel;
    /// The price until the hero's level is known.
    int targetCurrencyForUpgrade = 1;
    int currentCurrency = 0;

    Ref<Label> upgradeLevelText;
    Ref<SceneObject> nonMaxLevelGO;
    Ref<SceneObject> maxLevelGO;
    PriceDisplay _price;
    PopAnimation _levelUpPop;
};
