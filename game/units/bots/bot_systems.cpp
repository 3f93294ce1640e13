/*
 * Takes an ally from its building's door to its wait point and into battle. The systems here don't
 * call one another: each reacts to a component being added, and may set others that a further
 * system reacts to. The number of the point reserved by the building passes to the bot, which is
 * later matched to its point by it, and `CombatMode` cuts the waiting short. `BotSystems` joins
 * these with the weapon, target and buff systems.
 */
#include "game/units/bots/bot_systems.h"

#include "engine/navigation/avoidance_controller.h"
#include "game/core/queries.h"
#include "game/units/bots/buff_systems.h"
#include "game/units/bots/weapon_systems.h"
#include "game/units/movement/avoidance_layers.h"
#include "game/units/movement/wait_point_rules.h"
#include "game/units/targets/target_systems.h"
#include "game/units/unit_factory.h"
#include "game/units/unit_queries.h"
#include "game/units/views/bot.h"

namespace {

/// Puts the trained ally at its building's door, unarmed and in the armour of the building's level.
class SpawnPointSpawnBotSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit SpawnPointSpawnBotSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::BotSpawnPointSpawnBot())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // The door and the number of the reserved wait point must both be there. `React` also
        // reads the prefab and the upgrade level, so a building told to spawn must carry those as
        // well.
        return (entity.isBotSpawnPoint() || entity.isGolemSpawnBuilding()) && entity.hasSpawnPoint() &&
               entity.hasBotSpawnPointTargetPointForBotIndex();
    }

    void React(GameEntity& building) override {
        const Template<Bot> prefab = building.botUnitPrefab().value;
        const Vector3 door = building.spawnPoint().value;
        Bot& view = prefab.Instantiate(door, Quaternion::Identity(), InstanceHeap::Parent());
        // The bot takes over the number of the point that its building reserved. A bot without one
        // passes the filter of neither `NewBotCreatedReactSystem` nor
        // `BotGoToWaitPointReactSystem`.
        RequestAlly(_game, view, door, building.buildUpgradeLevel().value)
            .AddBotWaitPointIndex(building.botSpawnPointTargetPointForBotIndex().value);
    }

    GameContext& _game;
};

/// At the base bots walk through one another; in battle they make room, and drop whatever errand they were on.
class BotChargeToTheBattleSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotChargeToTheBattleSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CombatMode())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override { return Units::IsLivingBot(entity) && !entity.isDragon(); }

    void React(GameEntity& bot) override {
        bot.aiRVOController().value->SetCollidesWith(AvoidanceLayers::kDefault | AvoidanceLayers::kAllies);
        bot.isIncreaseAiPathRange(true);
        bot.isMoveStateGoingToWaitPoint(false);
        bot.isMoveStateOnWaitPoint(false);
        // Must come before the next line, which clears the flag that tells whether the bot was on
        // its way to a weapon. In the other order no reclaim request would go out.
        if (bot.isMoveStateGoingForWeapon()) _game.CreateEntity().requestReclaimWeapon(true);
        bot.isMoveStateGoingForWeapon(false);
        bot.isSearchTargetInAgroRange(true);
    }

    GameContext& _game;
};

class BotGoToWaitPointReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit BotGoToWaitPointReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::SetMoveStateGoToWaitPoint())),
          _points(
              game.GetGroup(GameMatcher::AllOf(GameMatcher::BotWaitPoint(), GameMatcher::BotWaitPointIndexPoint()))) {}

private:
    bool Filter(const GameEntity& entity) const override {
        return Units::IsLivingBot(entity) && !entity.isCombatMode() && entity.hasBotWaitPointIndex();
    }

    void React(GameEntity& bot) override {
        const int index = bot.botWaitPointIndex().value;
        // Points are matched by number and not by distance: a bot with index 3 goes to the point
        // whose index is 3, however far off.
        const GameEntity* point = _points.Find(
            [index](const GameEntity& candidate) { return candidate.botWaitPointIndexPoint().value == index; });
        // With no such point the bot gets no new destination and isn't marked as on its way.
        if (!point) return;
        bot.ReplaceAiPathSetDestination(PositionOf(*point));
        bot.isMoveStateGoingToWaitPoint(true);
    }

    GameGroup& _points;
};

class BotReachedWaitPointReactSystem final : public ReachedWaitPointRule {
public:
    explicit BotReachedWaitPointReactSystem(GameContext& game) : ReachedWaitPointRule(game) {}

private:
    // The rule for arriving is inherited; this only picks the units it applies to.
    bool IsOfSide(const GameEntity& unit) const override { return unit.isBot(); }
};

/// The waiting army faces the battlefield.
class BotAimOnWaitPointSystem final : public AimOnWaitPointRule {
public:
    explicit BotAimOnWaitPointSystem(GameContext& game)
        : AimOnWaitPointRule(game, Units::LivingBots(), Quaternion::Identity()) {}
};

/// A new bot asks for a weapon, and joins the battle if one is on.
class NewBotCreatedReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit NewBotCreatedReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::Bot())), _game(game) {}

private:
    bool Filter(const GameEntity& entity) const override {
        // Units marked as saved get neither the weapon check nor the battle flag from this system.
        return entity.isUnit() && entity.hasBotWaitPointIndex() && !entity.isSavedUnit();
    }

    void React(GameEntity& bot) override {
        bot.isCheckAvailableWeapon(true);
        // During a battle this adds `CombatMode`, to which `BotChargeToTheBattleSystem` reacts, so
        // a bot trained midway joins in by the same path as the rest. Outside battle the flag is
        // set to false and that system has nothing to react to.
        bot.isCombatMode(_game.currentGameEntity()->isCombatMode());
    }

    GameContext& _game;
};

}  // namespace

BotSystems::BotSystems(GameContext& game) {
    Add<SpawnPointSpawnBotSystem>(game);
    Add<BotChargeToTheBattleSystem>(game);
    Add<BotReachedWaitPointReactSystem>(game);
    Add<BotCheckAvailableWeaponInArmouryBuildSystem>(game);
    Add<BotReachedArmouryPointSystem>(game);
    Add<BotDeathReclaimWeaponSystem>(game);
    Add<ArmouryUpgradeLevelReactSystem>(game);
    Add<BotGoForWeaponReactSystem>(game);
    Add<BotGoToWaitPointReactSystem>(game);
    Add<BotDefineTargetsSystems>(game);
    Add<BotBuffSystem>(game);
    Add<BotBuffActivateSystem>(game);
    Add<BotBuffDeactivateSystem>(game);
    Add<BotAimOnWaitPointSystem>(game);
    Add<NewBotCreatedReactSystem>(game);
}
