#pragma once

#include "game/core/entities.h"

#include <string_view>

namespace Core::UserData {

/// Gives the saved number `what` ("gold") kept to `min`..`max`, and logs it where it was not.
int LimitSaved(std::string_view what, int value, int min, int max);

/// Brings the loaded numbers that index a list or bound a loop into range, and logs each that was not. The save may be
/// from a longer campaign, or edited.
void KeepProgressInLimits(GameEntity& user);

}  // namespace Core::UserData
