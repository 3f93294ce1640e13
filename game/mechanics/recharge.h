#pragma once

#include "game/mechanics/air_strike.h"
#include "game/ui/clock_text.h"

/// What the launcher and the airport share: both count `TimerReady` down, and can be used again at 0.
namespace Mechanics {

/// What the sign on the building says. Whole hours are dropped.
inline std::string CountdownText(int seconds) {
    return ClockText(seconds % 3600);
}

/// Whether the hero stands in the zone of a recharged building that can be used now.
inline bool IsTriggeredByHero(GameContext& game, const GameEntity& building) {
    return building.hasTimerReady() && building.timerReady().value == 0 && building.isPlayerInsideDetectionArea() &&
           CanStartAirStrike(game);
}

/// The entity on which the reward offers keep what they know of the launcher and the airport.
inline GameEntity& RewardGroup(GameContext& game) {
    return *game.tNTAndElitraRewardGroupEntity();
}

}  // namespace Mechanics
