#pragma once

#include <string>

#include "game/core/entities.h"

/// The values of `UserDataGameLevelStartType`, which analytics reports. They turn "random" once the table repeats.
namespace StartType {

inline std::string NewGame(const GameEntity& user) {
    return user.userDataGameLoop().value ? "new_game_random" : "new_game";
}

inline std::string Continue(const GameEntity& user) {
    return user.userDataGameLoop().value ? "continue_random" : "continue";
}

inline bool IsContinue(std::string_view startType) {
    return startType == "continue" || startType == "continue_random";
}

}  // namespace StartType
