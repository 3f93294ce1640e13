#pragma once

#include "tools/playtest/headless_game.h"

namespace Playtest {

/// Runs that many frames of random touches, keys, pauses and changes of focus, and then lets go of everything.
void RunMonkey(HeadlessGame& game, int frames);

}  // namespace Playtest
