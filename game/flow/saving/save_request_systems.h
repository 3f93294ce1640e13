#pragma once

#include "game/core/prelude.h"

/// The rules that ask for an entity to be stored when one of its saved values changes.
namespace Saving {

inline bool IsInCombat(const GameContext& game) {
    return game.currentGameEntity()->isCombatMode();
}

/// A building is stored only outside combat.
template <int Component>
class SaveBuildingOnChangeSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SaveBuildingOnChangeSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(Matcher<GameEntity>(Component))), _game(contexts.game) {}

private:
    bool Filter(const GameEntity& building) const override { return building.isEnabled() && !IsInCombat(_game); }
    void React(GameEntity& building) override { building.systemTriggerSaveData(true); }

    GameContext& _game;
};

using SavePurchaseReactiveSystem = SaveBuildingOnChangeSystem<GameComponentsLookup::BuildPurchased>;
using SaveCurrentCurrencyReactiveSystem = SaveBuildingOnChangeSystem<GameComponentsLookup::CurrentCurrency>;
using SaveCurrentWeaponInArmoryReactivesystem =
    SaveBuildingOnChangeSystem<GameComponentsLookup::ArmouryCurentQuantityWeapon>;
using SaveCurrentQuantityResourceReactiveSystem =
    SaveBuildingOnChangeSystem<GameComponentsLookup::CurrentQuantityResource>;
using SaveBuildReadyForPurchaseReactiveSystem =
    SaveBuildingOnChangeSystem<GameComponentsLookup::GolemSpawnBuildReadyForPurchase>;
using SaveStorageItemCountReactiveSystem = SaveBuildingOnChangeSystem<GameComponentsLookup::StorageItemCount>;
using SaveUpgradeLevelReactiveSystem = SaveBuildingOnChangeSystem<GameComponentsLookup::BuildUpgradeLevel>;

/// A coin paid into a zone leaves the purse, which is saved in a battle too. So the zone that took it is saved with the
/// purse, in the same commit, though the rules above wait for the battle's end; outside one it asks what they ask.
class SavePaidZoneReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SavePaidZoneReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, Added(GameMatcher::AnyOf(GameMatcher::SpendGold(), GameMatcher::SpendSilver(),
                                                                 GameMatcher::PutSilver()))) {}

private:
    bool Filter(const GameEntity& zone) const override { return zone.isEnabled(); }
    void React(GameEntity& zone) override { zone.systemTriggerSaveData(true); }
};

/// An upgrade zone and the convertor keep no record, so the saved purse holds what they hold (see the user data's
/// saved text). When their amounts change the purse is saved again; when an upgrade is sold, with the building that
/// it raises, in a battle too. The convertor's silver changes the purse as it is taken.
class SavePurseWithUnrecordedPaymentsSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit SavePurseWithUnrecordedPaymentsSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.game,
                              {Added(GameMatcher::CurrentCurrency()), Added(GameMatcher::BuildLevelUp())}),
          _game(contexts.game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return !entity.hasDataKey() &&
               (entity.isBuildUpgradeZone() || entity.isConvertor() || entity.requestBuildLevelUp());
    }

    void ReactToAll(EntityBatch<GameEntity> changes) override {
        _game.userDataEntity()->systemTriggerSaveData(true);
        for (const GameEntity& sale : changes) {
            if (!sale.requestBuildLevelUp() || !sale.hasRequestHashCode()) continue;
            if (GameEntity* building = _game.GetEntityWithHashCode(sale.requestHashCode().value))
                building->systemTriggerSaveData(true);
        }
    }

    GameContext& _game;
};

/// Catches up on what those rules passed over during a battle, such as the weapons that the armoury made.
class SaveBuildingsAfterCombatSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit SaveBuildingsAfterCombatSystem(Contexts& contexts)
        : BatchReactiveSystem(contexts.game, Removed(GameMatcher::CombatMode())),
          _buildings(contexts.game.GetGroup(
              GameMatcher::AllOf(GameMatcher::DataKey())
                  .AnyOf(GameMatcher::BuildPurchased(), GameMatcher::CurrentCurrency(),
                         GameMatcher::ArmouryCurentQuantityWeapon(), GameMatcher::CurrentQuantityResource(),
                         GameMatcher::GolemSpawnBuildReadyForPurchase(), GameMatcher::StorageItemCount(),
                         GameMatcher::BuildUpgradeLevel()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStaticCurrentGame(); }
    void ReactToAll(EntityBatch<GameEntity> /*games*/) override {
        for (GameEntity& building : _buildings) building.systemTriggerSaveData(true);
    }

    GameGroup& _buildings;
};

/// The player's own progress is stored in combat too.
class SaveUserDataOnChangeSystem : public ReactiveSystem<GameEntity> {
protected:
    SaveUserDataOnChangeSystem(GameContext& game, const Matcher<GameEntity>& values)
        : ReactiveSystem(game, Added(values)) {}

private:
    bool Filter(const GameEntity& entity) const final { return entity.isUserData(); }
    void React(GameEntity& user) final { user.systemTriggerSaveData(true); }
};

class SaveUserDataGoldAndSilverReactiveSystem final : public SaveUserDataOnChangeSystem {
public:
    explicit SaveUserDataGoldAndSilverReactiveSystem(Contexts& contexts)
        : SaveUserDataOnChangeSystem(contexts.game,
                                     GameMatcher::AllOf(GameMatcher::UserDataSilver(), GameMatcher::UserDataGold())) {}
};

class SavePlayerLoadingGameLevelStatus final : public SaveUserDataOnChangeSystem {
public:
    explicit SavePlayerLoadingGameLevelStatus(GameContext& game)
        : SaveUserDataOnChangeSystem(game, GameMatcher::UserDataGameLevelStartType()) {}
};

class SaveUserDataPercentOfLoosedGoldReactiveSystem final : public SaveUserDataOnChangeSystem {
public:
    explicit SaveUserDataPercentOfLoosedGoldReactiveSystem(Contexts& contexts)
        : SaveUserDataOnChangeSystem(contexts.game, GameMatcher::UserDataPercentOfLoosedGold()) {}
};

}  // namespace Saving
