/*
 * Turns changes of health into life and death, and a death into a corpse that later sinks. The
 * steps are chained through components: new health sets or clears the alive flag, losing that flag
 * raises the death flag, and the death flag starts both the clearing of targets and the wait
 * before sinking. Code that ends a life therefore only has to bring health to 0 or clear the alive
 * flag; the rest follows from there.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/navigation/avoidance_controller.h"
#include "engine/navigation/path_agent.h"
#include "game/core/prelude.h"
#include "game/units/unit_queries.h"

/// A unit lives exactly while it has health left.
class AliveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit AliveSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Health())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUnit(); }
    // Health of exactly 0 counts as dead. Clearing the flag is what sets off `DeathSystem`.
    void React(GameEntity& unit) override { unit.isAlive(unit.health().value > 0); }
};

class CompletelyHealthySystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CompletelyHealthySystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Health())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUnit() && entity.hasMaxHealth(); }
    // This is an exact match, so health above the maximum does not count as completely healthy.
    void React(GameEntity& unit) override { unit.isCompletelyHealthy(unit.health().value == unit.maxHealth().value); }
};

/// Announces a death, takes the unit out of the crowd and reports the squads that have no one left.
class DeathSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit DeathSystem(GameContext& game)
        : BatchReactiveSystem(game, Removed(GameMatcher::Alive())),
          _game(game),
          _squads(game.GetGroup(Units::Squads())),
          _squadMembers(game.GetGroup(Units::LivingEnemies().AllOf(GameMatcher::SquadIndex()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUnit(); }

    void ReactToAll(EntityBatch<GameEntity> dead) override {
        bool troopFell = false;
        for (GameEntity& unit : dead) {
            unit.isDeath(true);
            // The hero gets the death flag and nothing else here.
            if (unit.isPlayer()) continue;
            if (unit.hasAiPath()) unit.aiPath().value->SetEnabled(false);
            if (unit.hasRichAiPath()) unit.richAiPath().value->SetEnabled(false);
            // A departing dragon also loses its alive flag and comes through here. Its path is
            // switched off by now, but it calls for no recount of the squads.
            if (unit.isDragon()) continue;
            // A ghast keeps its avoidance controller running, yet counts as fallen like the
            // others.
            if (!unit.isGhast() && unit.hasAiRVOController()) unit.aiRVOController().value->SetEnabled(false);
            troopFell = true;
        }
        // One recount serves the whole batch, however many fell in it.
        if (troopFell) RecountSquads();
    }

    /// A squad that was wiped out earlier is reported again: listeners take it as a call to look at all squads.
    void RecountSquads() {
        // The members are living enemies, so those who just fell are no longer found. If squad 1
        // was wiped out long ago and squad 2 loses its last member now, two `isSquadDeath`
        // entities are created, one for each.
        for (GameEntity& squad : _squads) {
            const int index = squad.squadIndex().value;
            const auto belongs = [index](const GameEntity& enemy) { return enemy.squadIndex().value == index; };
            squad.isSquadAlive(_squadMembers.Find(belongs) != nullptr);
            if (!squad.isSquadAlive()) _game.CreateEntity().isSquadDeath(true);
        }
    }

    GameContext& _game;
    GameGroup& _squads;
    GameGroup& _squadMembers;
};

/// Turns a dead bot or enemy into a corpse, which does nothing and at which no one aims.
class DeathReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit DeathReactSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::Death())),
          _troops(
              game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit()).AnyOf(GameMatcher::Bot(), GameMatcher::Enemy()))) {}

private:
    bool Filter(const GameEntity& entity) const override { return _troops.Contains(entity); }

    void ReactToAll(EntityBatch<GameEntity> dead) override {
        _deadIds.clear();
        for (GameEntity& unit : dead) {
            LayOut(unit);
            _deadIds.push_back(unit.hashCode().value);
        }
        // `HasDied` uses a binary search, which needs the ids sorted. They are all collected
        // before the first target is checked, so that units who fell together are all recognised.
        std::sort(_deadIds.begin(), _deadIds.end());
        for (GameEntity& unit : _troops) {
            if (unit.hasAttackRangeTarget() && HasDied(unit.attackRangeTarget().value)) unit.RemoveAttackRangeTarget();
            if (unit.hasAgroRangeTarget() && HasDied(unit.agroRangeTarget().value)) unit.RemoveAgroRangeTarget();
        }
    }

    static void LayOut(GameEntity& unit) {
        // The systems that end these countdowns do not ask whether a unit is alive. A wind-up left
        // running would still end in a strike, and a recharge left running would let the corpse
        // walk again.
        if (unit.hasAttackDurationCounter()) unit.RemoveAttackDurationCounter();
        if (unit.hasAttackRechargeCounter()) unit.RemoveAttackRechargeCounter();
        if (unit.hasAttackRangeTarget()) unit.RemoveAttackRangeTarget();
        if (unit.hasAgroRangeTarget()) unit.RemoveAgroRangeTarget();
        unit.isCombatMode(false);
        unit.isBuffDeactivate(true);
        unit.isBuffActivate(false);
        unit.isAiPathLockMove(true);
        unit.ReplaceGameObjectName("[DEATH] " + unit.gameObjectName().value);
        // This is below both 0, which means unarmed, and 1, the lowest level that an armoury hands
        // out.
        unit.ReplaceWeaponLevel(-1);
        unit.isGameLevelCleanup(true);
    }

    bool HasDied(int hashCode) const { return std::binary_search(_deadIds.begin(), _deadIds.end(), hashCode); }

    GameGroup& _troops;
    std::vector<int> _deadIds;
};

/// A corpse lies for a moment before it sinks. The dragon leaves none: it flies away.
class CorpseSinkingStartSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CorpseSinkingStartSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Death())) {}

private:
    static constexpr float kLyingSeconds = 2.0f;

    bool Filter(const GameEntity& entity) const override {
        return entity.isUnit() && (entity.isBot() || entity.isEnemy()) && !entity.isDragon();
    }
    // The value is the game time of the end, not a remaining time: a death at 10.0 stores 12.0,
    // and the corpse sinks in the first frame at or after that.
    void React(GameEntity& corpse) override { corpse.ReplaceCorpseSinkingDelayTime(Time::Now() + kLyingSeconds); }
};

class CorpseSinkingProcessSystem final : public ExecuteSystem {
public:
    explicit CorpseSinkingProcessSystem(GameContext& game)
        : _lying(game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::CorpseSinkingDelayTime())
                                   .AnyOf(GameMatcher::Bot(), GameMatcher::Enemy())
                                   .NoneOf(GameMatcher::Alive()))) {}

    void Execute() override {
        for (GameEntity& corpse : _lying) {
            if (corpse.corpseSinkingDelayTime().value > Time::Now()) continue;
            // Removing the time takes the corpse out of the group, so the sinking is started once.
            corpse.RemoveCorpseSinkingDelayTime();
            corpse.isUnitCorpseStartSinkAnimation(true);
        }
    }

private:
    GameGroup& _lying;
};
