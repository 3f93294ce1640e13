#pragma once

#include "game/core/prelude.h"

/// Seconds for which the hero stands in a zone for each coin that changes hands.
inline constexpr float kSpendTick = 0.1f;

/// Starts a tick for every hero who has none running.
inline void GiveSpendTick(const GameGroup& heroes) {
    for (GameEntity& hero : heroes) {
        if (!hero.hasTimerMoveCurrency()) hero.AddTimerMoveCurrency(kSpendTick);
    }
}

/// Grants the tick that a zone asks for. `Filter` says which zones it serves.
class SpendTickStarterSystem : public BatchReactiveSystem<GameEntity> {
public:
    explicit SpendTickStarterSystem(GameContext& game)
        : BatchReactiveSystem(game, Added(GameMatcher::TimerMoveCurrencyStart())),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    bool Filter(const GameEntity& zone) const override = 0;
    void ReactToAll(EntityBatch<GameEntity> /*zones*/) final { GiveSpendTick(_heroes); }

    GameGroup& _heroes;
};
