#include "game/units/movement/path_systems.h"

#include "engine/navigation/path_agent.h"
#include "game/core/game_tools.h"
#include "game/core/prelude.h"
#include "game/core/queries.h"
#include "game/units/unit_queries.h"

namespace {

bool HasAgent(const GameEntity& entity) {
    return entity.hasRichAiPath() && entity.richAiPath().value;
}

/// A few times a second, gives every unit that chases someone out of its reach a place to go.
class AiPathDestinationUpdateSystem final : public ExecuteSystem {
public:
    explicit AiPathDestinationUpdateSystem(GameContext& game)
        : _game(game),
          _chasers(
              game.GetGroup(Units::LivingTroops().AllOf(GameMatcher::AgroRangeTarget(), GameMatcher::AttackRange()))),
          _targets(game.GetGroup(Units::LivingFighters())) {}

    void Execute() override {
        const GameEntity& current = *_game.currentGameEntity();
        if (!current.isGameStarted() || current.isNextStageState() || Time::Now() < _nextUpdate) return;
        _nextUpdate = Time::Now() + kIntervalSeconds;

        for (GameEntity& chaser : _chasers) {
            if (const GameEntity* target = Units::FindIn(_game, _targets, chaser.agroRangeTarget().value)) {
                Chase(chaser, PositionOf(*target));
            }
        }
    }

private:
    static constexpr float kIntervalSeconds = 0.2f;
    /// The share of their reach over which bots spread around a target.
    static constexpr float kSpread = 0.9f;

    static void Chase(GameEntity& chaser, Vector3 target) {
        const Vector3 position = PositionOf(chaser);
        const float range = chaser.attackRange().value;
        if (GameTools::IsInFlatRange(position, target, range)) return;

        if (chaser.isBot()) {
            const Vector2 offset = Random().InsideUnitCircle() * kSpread * range;
            chaser.ReplaceAiPathSetDestination({target.x + offset.x, 0.0f, target.z + offset.y});
        } else {
            chaser.ReplaceAiPathSetDestination(GameTools::GetOffsetPosition(position, target, range));
        }
    }

    GameContext& _game;
    GameGroup& _chasers;
    GameGroup& _targets;
    float _nextUpdate = Time::Now() + kIntervalSeconds;
};

/// Plans a way only when the destination has really changed.
class RichAiPathSetDestinationReactSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit RichAiPathSetDestinationReactSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::AiPathSetDestination())) {}

private:
    /// A request made after this system's turn has been cleaned up by its next, and took its point along.
    bool Filter(const GameEntity& entity) const override {
        return HasAgent(entity) && entity.hasAiPathSetDestination();
    }

    void React(GameEntity& unit) override {
        PathAgent& agent = *unit.richAiPath().value;
        const Vector3 destination = unit.aiPathSetDestination().value;
        if (Distance(agent.Destination(), destination) < kTinyLength) return;
        agent.SetDestination(destination);
        agent.SearchPath();
    }
};

/// An agent says "reached" for as long as it stands there; the unit hears of it once, and once more when it leaves.
class RichAiPathReachedDestinationSystem final : public ExecuteSystem {
public:
    explicit RichAiPathReachedDestinationSystem(GameContext& game)
        : _units(game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::RichAiPath())
                                   .AnyOf(GameMatcher::Bot(), GameMatcher::Enemy(), GameMatcher::Player()))) {}

    void Execute() override {
        for (GameEntity& unit : _units) {
            const bool reached = unit.richAiPath().value->ReachedDestination();
            if (reached == unit.isAiPathDestinationReachedHold()) continue;
            if (reached) {
                unit.isAiPathDestinationReached(true);
            } else {
                unit.isAiPathDestinationReachedReset(true);
            }
            unit.isAiPathDestinationReachedHold(reached);
        }
    }

private:
    GameGroup& _units;
};

/// Sets the agent's stop switch when the flag that `Request` matches arrives.
template <auto Request, bool Stop>
class StopSwitchSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit StopSwitchSystem(GameContext& game) : ReactiveSystem(game, Added(Request())) {}

private:
    bool Filter(const GameEntity& entity) const override { return HasAgent(entity); }
    void React(GameEntity& unit) override { unit.richAiPath().value->isStopped = Stop; }
};

using RichAiPathCanMoveReactSystem = StopSwitchSystem<&GameMatcher::AiPathUnlockMove, false>;
using RichAiPathCanNotMoveReactSystem = StopSwitchSystem<&GameMatcher::AiPathLockMove, true>;

/// Charging bots take more room little by little, so that a tight formation loosens instead of bursting.
class RichAiPathIncreaseRangeSystem final : public ExecuteSystem {
public:
    explicit RichAiPathIncreaseRangeSystem(GameContext& game)
        : _charging(
              game.GetGroup(Units::LivingBots().AllOf(GameMatcher::IncreaseAiPathRange(), GameMatcher::RichAiPath()))) {
    }

    void Execute() override {
        for (GameEntity& bot : _charging) {
            PathAgent& agent = *bot.richAiPath().value;
            agent.radius += kGrowthPerFrame;
            if (agent.radius >= kBattleRadius) bot.isIncreaseAiPathRange(false);
        }
    }

private:
    static constexpr float kGrowthPerFrame = 0.01f;
    static constexpr float kBattleRadius = 0.4f;

    GameGroup& _charging;
};

class RichAIPathSystems final : public Systems {
public:
    explicit RichAIPathSystems(GameContext& game) {
        Add<RichAiPathSetDestinationReactSystem>(game);
        Add<RichAiPathReachedDestinationSystem>(game);
        Add<RichAiPathCanMoveReactSystem>(game);
        Add<RichAiPathCanNotMoveReactSystem>(game);  // last, so a unit told both in one frame stands
        Add<RichAiPathIncreaseRangeSystem>(game);
    }
};

}  // namespace

AiPathfindingSystems::AiPathfindingSystems(GameContext& game) {
    Add<AiPathDestinationUpdateSystem>(game);
    Add<RichAIPathSystems>(game);
}
