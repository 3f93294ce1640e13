#pragma once

#include "game/core/entities.h"

class GameConfig;

namespace Core {

/// The root of all systems. A system sees what ran before it in the same frame, and what runs after it in the next.
class GameCoreSystems final : public Systems {
public:
    explicit GameCoreSystems(Contexts& contexts);
};

}  // namespace Core

/// The gameplay features.
class GameSystems final : public Systems {
public:
    GameSystems(Contexts& contexts, const GameConfig& gameConfig);
};

/// A place for systems that steer tweens; no rule needs one.
class TweenControlSystems final : public Feature {
public:
    explicit TweenControlSystems(Contexts& /*contexts*/) {}
};
