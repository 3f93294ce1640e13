#pragma once

#include "game/core/prelude.h"

class ArmouryView;
class BotSpawnPointView;
class BotWaitAreaView;
class GolemSpawnBuildingView;
class GolemWaitAreaView;
class LockedPlacesWrapObjectView;
class PlayerUpgradeZoneView;

/// The registry of the base's buildings and of their lock signs. A building's place in its list is part of its save
/// key, so the lists may grow but must not be reordered.
class BotLogicAreaView final : public MonoBehAdvGame,
                               public IAnyBotSpawnPointLockShowListener,
                               public IAnyGolemSpawnPointLockShowListener,
                               public IAnyArmouryPointLockShowListener,
                               public IAnyUpgradeZoneLockShowListener {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void OnAnyBotSpawnPointLockShow(GameEntity& spawnPoint, bool show) override;
    void OnAnyGolemSpawnPointLockShow(GameEntity& building, bool show) override;
    void OnAnyArmouryPointLockShow(GameEntity& armoury, bool show) override;
    void OnAnyUpgradeZoneLockShow(GameEntity& zone, bool show) override;

private:
    using Sign = Ref<LockedPlacesWrapObjectView>;

    void TakePlayerUpgradeZoneView();
    std::string FindFault() const;
    void BindSpawnBuildings() const;

    std::vector<Ref<BotSpawnPointView>> botSpawnPointViews;
    std::vector<Ref<GolemSpawnBuildingView>> golemSpawnBuildingViews;
    std::vector<Ref<GolemWaitAreaView>> golemWaitAreas;
    Ref<PlayerUpgradeZoneView> playerUpgradeZoneView;
    /// Has loading find the hero's upgrade zone among the children.
    bool takePlayerUpgradeZoneViews = false;
    Ref<BotWaitAreaView> botWaitArea;
    Ref<ArmouryView> armouryView;

    std::vector<Sign> lockedPlacesView;
    std::vector<Sign> futureStateForBotSpawnPoints;
    std::vector<Sign> futureStateForGolemSpawnPoints;
    std::vector<Sign> futureStateForUpgradeZonePoints;
    Sign futureStateForArmouryPoint;
    Sign futureStateForArmoryUpgradePoint;
};
