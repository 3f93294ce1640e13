/*
 * Starts the base by binding the scene's BaseView to a new entity, then keeps its numbers and the
 * attack point in step through reactive systems. Loaded buildings have their saved values brought
 * into range. Changes of the attack point's detection flag become separate enter and leave events,
 * and the state of the wait points is boiled down to one busy flag on the attack point.
 * StartAttackPointView listens to those events and to that flag, so these systems decide when it
 * animates.
 */
#include "game/buildings/base/base_systems.h"

#include "game/buildings/base/base_view.h"
#include "game/buildings/general/zone_parts.h"
#include "game/core/queries.h"

namespace {

class BaseInitializeSystem final : public InitializeSystem {
public:
    void Initialize() override {
        // The scene must hold a BaseView. Its Init binds the other parts of the base, so start-up
        // stops with an exception when none is found.
        const Ref<BaseView> base = FindObjectOfType<BaseView>();
        if (!base) throw std::runtime_error("Player was not found at current scene!");
        BindToNewEntity(*base);
    }
};

/// A save may be damaged, or older than the content. Its numbers index lists, so they are brought into range before
/// any rule or view reads them.
class ClampLoadedBuildingSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ClampLoadedBuildingSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::LoadingDataSuccessful())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isBuild(); }

    void React(GameEntity& building) override {
        if (building.hasCurrentCurrency() && building.hasBuildPrice()) {
            const int paid = building.currentCurrency().value;
            // With a price of 100, a saved 250 becomes 100 and a saved -5 becomes 0. The price
            // must not be negative, as std::clamp needs an upper bound that is not below the lower
            // one.
            const int limited = std::clamp(paid, 0, building.buildPrice().value);
            // PurchaseCheck reacts to this component, so it is written only when the amount really
            // changes.
            if (limited != paid) building.ReplaceCurrentCurrency(limited);
        }
        if (building.hasBuildUpgradeMaxLevel()) {
            building.ReplaceBuildUpgradeLevel(
                std::clamp(building.buildUpgradeLevel().value, 0, building.buildUpgradeMaxLevel().value));
        }
        if (building.isArmoury()) ClampStocks(building);
    }

    static void ClampStocks(GameEntity& armoury) {
        armoury.ReplaceCurrentQuantityResource(
            std::clamp(armoury.currentQuantityResource().value, 0, armoury.armouryMaxResource().value));
        // Weapons come in pairs, so a rack can hold one more than its limit.
        const int weapons =
            std::clamp(armoury.armouryCurentQuantityWeapon().value, 0, armoury.armouryMaxQuantityWeapon().value + 1);
        // With a limit of 10, a saved 11 stays and a saved 14 becomes 11. The available count
        // restarts from the same number, so after loading no weapon counts as handed out.
        armoury.ReplaceArmouryCurentQuantityWeapon(weapons);
        armoury.ReplaceArmouryCurentQuantityAvailableWeapon(weapons);
    }
};

class PlayerInsideStartAttackPointReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideStartAttackPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, AddedOrRemoved(GameMatcher::PlayerInsideDetectionArea())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isStartAttackPoint(); }

    void React(GameEntity& point) override {
        // The system wakes both when the flag is set and when it is cleared, so the flag's present
        // state tells which of the two happened.
        if (point.isPlayerInsideDetectionArea()) {
            point.isPlayerInsideStartAttackPoint(true);
        } else {
            point.isPlayerLeftStartAttackPoint(true);
        }
    }
};

/// A hero who is already waiting on the point is offered the attack as soon as he has an ally again.
class StartAttackPointOnBattleEndReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit StartAttackPointOnBattleEndReactSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::FirstBotCreated())),
          _enteredPoints(game.GetGroup(
              GameMatcher::AllOf(GameMatcher::StartAttackPoint(), GameMatcher::PlayerInsideDetectionArea()))) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*requests*/) override {
        // The detection flag does not change while the hero stands still, so the system above has
        // nothing to react to. The enter event is therefore raised again here.
        for (GameEntity& point : _enteredPoints) point.isPlayerInsideStartAttackPoint(true);
    }

    GameGroup& _enteredPoints;
};

class FullAllWaitPointReactiveSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit FullAllWaitPointReactiveSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::BotWaitPointPositionEmpty())),
          _waitPoints(game.GetGroup(GameMatcher::BotWaitPoint())),
          _attackPoints(game.GetGroup(GameMatcher::StartAttackPoint())) {}

private:
    void ReactToAll(EntityBatch<GameEntity> /*changed*/) override {
        int shown = 0;
        int taken = 0;
        for (const GameEntity& point : _waitPoints) {
            // Hidden points drop out of both counts. With four points, one of them hidden and the
            // other three taken, the result is 3 of 3 and the army is complete.
            if (point.botWaitPointHide().value) continue;
            ++shown;
            if (!point.botWaitPointPositionEmpty().value) ++taken;
        }
        // Without the test for shown points, 0 of 0 would pass as a complete army. An attack point
        // entity must exist by the time this runs.
        _attackPoints.First()->ReplaceALLPointBusy(shown > 0 && taken == shown);
    }

    GameGroup& _waitPoints;
    GameGroup& _attackPoints;
};

}  // namespace

BaseSystems::BaseSystems(Contexts& contexts) {
    Add<BaseInitializeSystem>();
    Add<ClampLoadedBuildingSystem>(contexts.game);
    Add<PlayerInsideStartAttackPointReactiveSystem>(contexts.game);
    Add<StartAttackPointOnBattleEndReactSystem>(contexts.game);
    Add<FullAllWaitPointReactiveSystem>(contexts.game);
}
