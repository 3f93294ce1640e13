/*
 * Decides whom each side chases and strikes, and when guards walk back to their posts. The
 * searches wake on the flags that SearchTargetsUpdateSystem raises. A bot is first given a squad
 * index, from which a random living member becomes its agroRangeTarget, while the enemy nearest to
 * it becomes its attackRangeTarget. An enemy chases the intruder nearest to its post, and with
 * none there it requests the walk back, which another system here turns into a path destination.
 */
#include "game/units/targets/target_systems.h"

#include <limits>
#include <map>
#include <vector>

#include "game/core/game_tools.h"
#include "game/core/queries.h"
#include "game/units/movement/wait_point_rules.h"
#include "game/units/targets/nearest_search.h"
#include "game/units/unit_queries.h"

namespace {

class BotSearchEnemyInAttackRangeSystem final : public AttackSearchSystem {
public:
    explicit BotSearchEnemyInAttackRangeSystem(GameContext& game) : AttackSearchSystem(game, Units::LivingEnemies()) {}

private:
    // A recharging bot is left out of the search altogether, so its attackRangeTarget is neither
    // replaced nor dropped on that tick.
    bool Filter(const GameEntity& entity) const override {
        return Units::IsLivingBot(entity) && entity.isCombatMode() && !entity.isRecharge();
    }
};

/// Sends the bots that have no squad to fight, or whose squad is wiped out, against the one nearest to the army.
class DefineNearestEnemySquadIndexSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit DefineNearestEnemySquadIndexSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::AnyOf(GameMatcher::BattleStart(), GameMatcher::SquadDeath(),
                                                             GameMatcher::SetMoveStateGoToWaitPoint()))),
          _bots(game.GetGroup(Units::LivingBots())),
          _livingSquads(game.GetGroup(Units::Squads().AllOf(GameMatcher::SquadAlive()))),
          _deadSquads(game.GetGroup(Units::Squads().NoneOf(GameMatcher::SquadAlive()))) {}

private:
    // The batch only tells that something happened; the bots to redirect come from the group. With
    // no bots there is no centre to measure from, and with no living squad the bots keep the index
    // they have.
    void ReactToAll(EntityBatch<GameEntity>) override {
        if (_bots.empty() || _livingSquads.empty()) return;
        const int nearest = SquadNearestTo(ArmyCenter());
        for (GameEntity& bot : _bots) {
            // A bot whose squad still lives stays with it, even if another squad is now nearer.
            if (!bot.hasAgroRangeSquadIndexTarget() || IsWipedOut(bot.agroRangeSquadIndexTarget().value)) {
                bot.ReplaceAgroRangeSquadIndexTarget(nearest);
            }
        }
    }

    // The middle of the bounds around all bots, not their average, so a crowd does not pull it
    // over. With three bots at x 0 and one at x 10 it lies at x 5, where the average would be 2.5.
    Vector3 ArmyCenter() {
        _positions.clear();
        for (const GameEntity& bot : _bots) _positions.push_back(PositionOf(bot));
        return GameTools::GetBoundsOfPoints(_positions).center;
    }

    // Height counts in this distance, unlike in the searches of NearestSearch. Of two squads
    // equally near the first in the group wins. The 0 is returned as a squad index only if no
    // squad was chosen, which the caller prevents by checking for an empty group.
    int SquadNearestTo(Vector3 point) const {
        float least = std::numeric_limits<float>::infinity();
        int nearest = 0;
        for (const GameEntity& squad : _livingSquads) {
            const float sqrDistance = (PositionOf(squad) - point).SqrMagnitude();
            if (sqrDistance >= least) continue;
            least = sqrDistance;
            nearest = squad.squadIndex().value;
        }
        return nearest;
    }

    // An index that no squad carries is not found among the dead ones either, so it counts as not
    // wiped out and the bot keeps it.
    bool IsWipedOut(int index) const {
        return _deadSquads.Find([index](const GameEntity& squad) { return squad.squadIndex().value == index; });
    }

    GameGroup& _bots;
    GameGroup& _livingSquads;
    GameGroup& _deadSquads;
    std::vector<Vector3> _positions;
};

/// On every attack tick a bot draws anew which member of its squad it chases, which spreads the army over them.
class AgroRangeSquadIndexTargetReactSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit AgroRangeSquadIndexTargetReactSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::SearchTargetInAttackRange())),
          _enemies(game.GetGroup(Units::LivingEnemies())) {}

private:
    // Recharge is not tested here, so a bot draws a new quarry even while it cannot strike. A
    // negative index means no draw.
    bool Filter(const GameEntity& entity) const override {
        return Units::IsLivingBot(entity) && entity.hasAgroRangeSquadIndexTarget() &&
               entity.agroRangeSquadIndexTarget().value >= 0;
    }

    void ReactToAll(EntityBatch<GameEntity> bots) override {
        // The lists are emptied but their entries stay, which reuses the memory and leaves a squad
        // without living enemies an empty list instead of stale hash codes.
        for (auto& [index, members] : _membersBySquad) members.clear();
        for (const GameEntity& enemy : _enemies) {
            _membersBySquad[enemy.squadIndex().value].push_back(enemy.hashCode().value);
        }
        for (GameEntity& bot : bots) {
            // An index not seen before gets a new empty list here. The check below then leaves the
            // bot with its former agroRangeTarget, as there is nothing to draw from.
            const std::vector<int>& members = _membersBySquad[bot.agroRangeSquadIndexTarget().value];
            if (members.empty()) continue;
            const int pick = Random().Range(0, static_cast<int>(members.size()));
            bot.ReplaceAgroRangeTarget(members[static_cast<std::size_t>(pick)]);
        }
    }

    GameGroup& _enemies;
    std::map<int, std::vector<int>> _membersBySquad;
};

/// Whom the enemies go for. A hero who has just lost the warden form is left alone while changing back.
Matcher<GameEntity> Intruders() {
    // The dragon carries the Bot flag too, so it must be excluded explicitly or the enemies would
    // chase it.
    return Units::Living()
        .AnyOf(GameMatcher::Bot(), GameMatcher::Player())
        .NoneOf(GameMatcher::Dragon(), GameMatcher::WardenDeath());
}

class NewEnemyCreatedReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit NewEnemyCreatedReactSystem(GameContext& game) : ReactiveSystem(game, Added(GameMatcher::Enemy())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isUnit() && entity.hasOriginalPoint(); }
    void React(GameEntity& enemy) override { enemy.requestSetMoveStateGoToWaitPoint(true); }
};

class EnemyGoToWaitPointReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit EnemyGoToWaitPointReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::SetMoveStateGoToWaitPoint())) {}

private:
    // The search for intruders repeats its request whenever it finds no one, so a guard already on
    // its way is turned down here and its destination is not set again.
    bool Filter(const GameEntity& entity) const override {
        return entity.isUnit() && entity.isEnemy() && entity.hasOriginalPoint() &&
               !entity.isMoveStateGoingToWaitPoint();
    }

    void React(GameEntity& enemy) override {
        enemy.ReplaceAiPathSetDestination(enemy.originalPoint().value);
        enemy.isMoveStateGoingToWaitPoint(true);
    }
};

/// The guarded circle lies around the post, not around the enemy, so no one can lure a guard far away.
class EnemyNewSearchBotInAgroRangeSystem final : public BatchReactiveSystem<GameEntity> {
public:
    explicit EnemyNewSearchBotInAgroRangeSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::SearchTargetInAgroRange())),
          _intruders(game.GetGroup(Intruders())) {}

private:
    // A guard that has someone in striking reach is skipped, so it keeps its current
    // agroRangeTarget and is not sent back in the middle of a fight.
    bool Filter(const GameEntity& entity) const override {
        return Units::IsLivingEnemy(entity) && entity.hasOriginalPoint() && entity.hasDefenceArea() &&
               !entity.hasAttackRangeTarget();
    }

    void ReactToAll(EntityBatch<GameEntity> guards) override {
        _intruders.Refresh();
        for (GameEntity& guard : guards) {
            // With the post at x 0 and a defenceArea of 10, an intruder at x 9 is found even by a
            // guard at x -5, while one at x 12 is ignored by a guard at x 8. The result 0 means
            // that no one was found.
            if (const int intruder = _intruders.Find(guard.originalPoint().value, guard.defenceArea().value)) {
                guard.ReplaceAgroRangeTarget(intruder);
                // Clearing this also lets a later request pass the filter of
                // EnemyGoToWaitPointReactSystem, so the guard can return after the chase.
                guard.isMoveStateGoingToWaitPoint(false);
                guard.isMoveStateOnWaitPoint(false);
            } else {
                if (guard.hasAgroRangeTarget()) guard.RemoveAgroRangeTarget();
                guard.requestSetMoveStateGoToWaitPoint(true);
            }
        }
    }

    NearestSearch _intruders;
};

class EnemyNewSearchBotInAttackRangeSystem final : public AttackSearchSystem {
public:
    explicit EnemyNewSearchBotInAttackRangeSystem(GameContext& game) : AttackSearchSystem(game, Intruders()) {}

private:
    // The reach is measured from the enemy itself, not from its post, so it may strike an intruder
    // who stands outside the guarded circle.
    bool Filter(const GameEntity& entity) const override {
        return Units::IsLivingEnemy(entity) && !entity.isRecharge();
    }
};

class EnemyReachedWaitPointReactSystem final : public ReachedWaitPointRule {
public:
    explicit EnemyReachedWaitPointReactSystem(GameContext& game) : ReachedWaitPointRule(game) {}

private:
    bool IsOfSide(const GameEntity& unit) const override { return unit.isEnemy(); }
};

/// Guards on their posts look towards the base.
class EnemyAimOnWaitPointSystem final : public AimOnWaitPointRule {
public:
    // A half turn about the vertical axis, which makes a guard face along negative z.
    explicit EnemyAimOnWaitPointSystem(GameContext& game)
        : AimOnWaitPointRule(game, Units::LivingEnemies(), Quaternion::Euler(0.0f, 180.0f, 0.0f)) {}
};

}  // namespace

BotDefineTargetsSystems::BotDefineTargetsSystems(GameContext& game) {
    // This search and the draw of a squad member answer the same attack tick but write different
    // targets, so a bot may strike one enemy while chasing another.
    Add<BotSearchEnemyInAttackRangeSystem>(game);
    Add<DefineNearestEnemySquadIndexSystem>(game);
    Add<AgroRangeSquadIndexTargetReactSystem>(game);
}

EnemySystems::EnemySystems(GameContext& game) {
    Add<NewEnemyCreatedReactSystem>(game);
    Add<EnemyGoToWaitPointReactSystem>(game);
    Add<EnemyNewSearchBotInAgroRangeSystem>(game);
    Add<EnemyNewSearchBotInAttackRangeSystem>(game);
    Add<EnemyReachedWaitPointReactSystem>(game);
    Add<EnemyAimOnWaitPointSystem>(game);
}
