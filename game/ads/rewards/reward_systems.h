#pragma once

#include "game/core/prelude.h"

/// The timed offers of a reward for an advertisement.
class RewardSystems final : public Systems {
public:
    explicit RewardSystems(Contexts& contexts);
};

/// Copies the dungeon's knowledge that a rewarded advertisement is loaded onto the reward groups. It runs with the
/// buildings.
class GameViewRewardReadyReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit GameViewRewardReadyReactiveSystem(Contexts& contexts);

private:
    void React(GameEntity& entity) override;

    GameGroup& _groups;
};
