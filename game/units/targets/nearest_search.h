#pragma once

#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/units/targets/nearest_grid.h"

/// Finds the nearest member of a group for many searchers in one turn, reading each member's position only once.
class NearestSearch {
public:
    explicit NearestSearch(GameGroup& group) : _group(group) {}

    /// Notes where the members stand now.
    void Refresh() {
        _grid.Clear();
        for (const GameEntity& member : _group) _grid.Add(PositionOf(member), member.hashCode().value);
        _grid.Sort();
    }

    /// The `HashCode` of the member nearest to `point` on the ground and within `range` of it, or 0. Of two as near the
    /// later in the group wins, and one that stands on the very point gives way to any later one in range.
    int Find(Vector3 point, float range) const { return _grid.Find(point, range); }

private:
    GameGroup& _group;
    NearestGrid _grid;
};

/// On the attack tick, begins an attack on the nearest opponent in reach, or drops the target if there is none.
class AttackSearchSystem : public BatchReactiveSystem<GameEntity> {
protected:
    AttackSearchSystem(GameContext& game, const Matcher<GameEntity>& opponents)
        : BatchReactiveSystem(game, Added(GameMatcher::SearchTargetInAttackRange())),
          _opponents(game.GetGroup(opponents)) {}

private:
    void ReactToAll(EntityBatch<GameEntity> searchers) final {
        _opponents.Refresh();
        for (GameEntity& unit : searchers) {
            if (const int target = _opponents.Find(PositionOf(unit), unit.attackRange().value)) {
                unit.ReplaceAttackRangeTarget(target);
                unit.isStartAttack(true);
            } else if (unit.hasAttackRangeTarget()) {
                unit.RemoveAttackRangeTarget();
            }
        }
    }

    NearestSearch _opponents;
};
