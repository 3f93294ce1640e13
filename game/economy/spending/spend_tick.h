#pragma once

#include "game/core/prelude.h"

/// Gives the hero a spend tick, unless one is running, when a zone that passes `Filter` asks for it.
class SpendTickStarter : public ReactiveSystem<GameEntity> {
public:
    explicit SpendTickStarter(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::TimerMoveCurrencyStart())),
          _heroes(game.GetGroup(GameMatcher::Player())) {}

private:
    /// Seconds for which the hero stands in a zone for each coin that changes hands.
    static constexpr float kTick = 0.1f;

    void React(GameEntity& /*zone*/) final {
        for (GameEntity& hero : _heroes) {
            if (!hero.hasTimerMoveCurrency()) hero.AddTimerMoveCurrency(kTick);
        }
    }

    GameGroup& _heroes;
};
