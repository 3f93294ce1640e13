#pragma once

#include "game/core/entities.h"

namespace Core::UserData {

/// Brings the loaded numbers that index a list or bound a loop into range, and logs each that was not. The save may be
/// from a longer campaign, or edited.
void KeepProgressInLimits(GameEntity& user);

}  // namespace Core::UserData
