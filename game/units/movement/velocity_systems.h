#pragma once

#include "engine/navigation/path_agent.h"
#include "game/core/prelude.h"

/// Tells each unit how fast its agent goes, as its squared speed over its squared top speed. A unit is told only when
/// the figure changes: most of a crowd stands still or runs flat out for many frames together.
template <auto HasAgent, auto AgentOf>
class VelocityMeasureSystem final : public ExecuteSystem {
public:
    explicit VelocityMeasureSystem(GameContext& game)
        : _units(game.GetGroup(GameMatcher::AllOf(GameMatcher::Unit(), GameMatcher::MovementSpeed(), HasAgent()))) {}

    void Execute() override {
        for (GameEntity& unit : _units) {
            const float topSpeed = unit.movementSpeed().value;
            const float ratio = (unit.*AgentOf)().value->Velocity().SqrMagnitude() / (topSpeed * topSpeed);
            if (!unit.hasVelocityRatio() || unit.velocityRatio().value != ratio) unit.ReplaceVelocityRatio(ratio);
        }
    }

private:
    GameGroup& _units;
};

using VelocityMeasureByAiPathSystem = VelocityMeasureSystem<&GameMatcher::AiPath, &GameEntity::aiPath>;
using VelocityMeasureByRichAiPathSystem = VelocityMeasureSystem<&GameMatcher::RichAiPath, &GameEntity::richAiPath>;
