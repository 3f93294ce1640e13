#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/entities.h"
#include "tests/support/engine_test.h"

/// The real contexts in a running application, with no systems but those that a test makes.
class EntitiesFixture : public EngineTest {
protected:
    using Ids = std::vector<int>;

    GameEntity& NewUnit() {
        GameEntity& entity = game.CreateEntity();
        entity.isUnit(true);
        return entity;
    }

    /// The creation indices of a group's members, in its order.
    static Ids IdsOf(const GameGroup& group) {
        Ids ids;
        for (const GameEntity& entity : group) ids.push_back(entity.creationIndex());
        return ids;
    }

    /// Matches a callable that throws an `EntityError` containing `text`.
    static auto FailsWith(const std::string& text) {
        return testing::ThrowsMessage<EntityError>(testing::HasSubstr(text));
    }

    Contexts& contexts = Contexts::sharedInstance();
    GameContext& game = contexts.game;
};
