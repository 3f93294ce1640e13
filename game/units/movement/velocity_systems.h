#pragma once

#include "engine/navigation/path_agent.h"
#include "game/core/prelude.h"

/// Tells each unit how fast its agent goes, as its squared speed over its squared top speed.
template <auto HasAgent, auto AgentOf>
class VelocityMeasureSystem final : public ExecuteSystem {
public:
    explicit VelocityMeasureSystem(GameContext& game)
        : _units(game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::MovementSpeed(), HasAgent()))) {}

    void Execute() override {
        for (GameEntity& unit : _units) {
            const float topSpeed = unit.movementSpeed().value;
            unit.ReplaceVelocityRatio((unit.*AgentOf)().value->Velocity().SqrMagnitude() / (topSpeed * topSpeed));
        }
    }

private:
    GameGroup& _units;
};

using VelocityMeasureByAiPathSystem = VelocityMeasureSystem<&GameMatcher::AiPath, &GameEntity::aiPath>;
using VelocityMeasureByRichAiPathSystem = VelocityMeasureSystem<&GameMatcher::RichAiPath, &GameEntity::richAiPath>;
