#pragma once

#include "game/core/prelude.h"

namespace Saving {

/// What of the player's progress the disk has not kept, in the player's words: the stages won since the progress was
/// last kept, and where the next start goes back to. For a quit while the disk refuses to save.
std::string NameUnkeptProgress(GameContext& game);

}  // namespace Saving
