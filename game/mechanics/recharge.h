#pragma once

#include "game/mechanics/control.h"

/// What the launcher and the airport share: both count `TimerReady` down, and can be used again at 0.
namespace Mechanics {

/// Minutes and seconds, as in "01:30". Whole hours are dropped.
inline std::string CountdownText(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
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
