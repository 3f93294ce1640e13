#pragma once

#include "game/core/prelude.h"

namespace Core::UserData {

/// Creates the player's progress and reacts to its loading, to the start of play and to victory.
class UserDataSystems final : public Systems {
public:
    UserDataSystems(GameContext& game, StateContext& state);
};

}  // namespace Core::UserData
