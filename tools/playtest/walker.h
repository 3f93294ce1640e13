#pragma once

#include "tools/playtest/headless_game.h"

namespace Playtest {

/// Steers the hero as a player would: by one finger on the stick and nothing else, along the navigation path. It keeps
/// no state, so a lost touch, a death or a locked stick only delays it.
class Walker {
public:
    /// Metres from a goal at which the hero counts as being there.
    static constexpr float kNear = 0.2f;

    explicit Walker(HeadlessGame& game) : _game(game) {}

    /// Walks to `goal`, or to the walkable point nearest to it, and stops there. False if there is no way, or if he
    /// has not arrived after that much game time; the finger is lifted either way.
    bool WalkTo(Vector3 goal, float seconds = 60);

    /// Runs one frame with the finger pushing towards `goal`, which may be another each time. Once the hero is
    /// `within` metres of the end of the way it answers true instead, and runs no frame.
    bool StepTowards(Vector3 goal, float within = kNear);

    /// Runs one frame with the stick pushed fully along `direction`, whatever it steers.
    void StepPushing(Vector3 direction);

    /// Lifts the finger, if it is down, and lets the hero come to rest.
    void Stop();

    /// On the ground. Throws a `CommandError` while there is no hero.
    static Vector3 HeroPosition();

private:
    HeadlessGame& _game;
};

}  // namespace Playtest
