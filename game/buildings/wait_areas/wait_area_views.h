#pragma once

#include "engine/render/model_renderer.h"
#include "game/buildings/general/folding_view.h"

/// The place where one ally waits for the attack. It changes its look once it is reserved.
class BotWaitPositionView final : public MonoBehAdvGame,
                                  public IBotWaitPointPositionEmptyListener,
                                  public IBotWaitPointHideListener,
                                  public ISetDefaultStateListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnBotWaitPointPositionEmpty(GameEntity& entity, bool isFree) override;
    void OnBotWaitPointHide(GameEntity& /*entity*/, bool hidden) override { Object().SetActive(!hidden); }
    void OnSetDefaultState(GameEntity& entity) override { entity.ReplaceBotWaitPointPositionEmpty(true); }

private:
    UnitType unitType = UnitType::warrior;
    /// Shown while the point is taken.
    Asset<Material> material;

    Ref<ModelRenderer> _renderer;
    Asset<Material> _defaultMaterial;
};

/// The parade ground. It owns every wait point, and its paving grows as they open.
class BotWaitAreaView final : public FoldingView, public IOpenBotWaitPointCountListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnOpenBotWaitPointCount(GameEntity& entity, int openPoints) override;

private:
    static constexpr int kPlatformCount = 8;
    static constexpr int kPointsPerPlatform = 5;

    void GatherWaitPoints();

    std::vector<int> addToOpenPointsPerLevel;
    /// In the order in which they open and are taken. Saved allies refer to it.
    std::vector<Ref<BotWaitPositionView>> botWaitPositions;
    /// Has loading fill that list with every wait point below the area's parent.
    bool getAllWaitPoint = false;
    std::array<Ref<SceneObject>, kPlatformCount> placeForWaitPoint;
};

/// The paving under a stone giant's wait point, shown once its building is bought.
class GolemWaitAreaView final : public FoldingView,
                                public IGolemWaitAreaActiveListener,
                                public ISetDefaultStateListener {
public:
    void Init(GameEntity& entity) override;

    void OnGolemWaitAreaActive(GameEntity& /*entity*/, bool active) override { Object().SetActive(active); }
    void OnSetDefaultState(GameEntity& entity) override { entity.ReplaceGolemWaitAreaActive(false); }
};
