#pragma once

#include <optional>

#include "game/core/prelude.h"

/// What the autoplayer reads off the game. Nothing here changes it.
namespace Playtest::Survey {

const GameEntity& Hero();
const GameEntity& User();
Vector3 PlaceOf(const GameEntity& entity);
/// The hero's health, or the warden's, from 0 to 1.
float HealthShare();

bool IsPlaying();
bool IsInBattle();
bool IsFlying();
/// Whether the stick would move the hero now.
bool CanWalk();
/// Whether a stage is loaded and no change of stage is under way.
bool StageStands();
int Captures();

GameEntity* NearestEnemy(Vector3 to);
/// The ally who has come furthest.
GameEntity* Vanguard();
int ArmySize();
/// Whether a barracks is still filling the parade ground, or an ally is on his way to it.
bool IsArmyGathering();

/// The nearest coin that can be picked up and has no enemy within `clearance`.
GameEntity* NearestSafeCoin(float clearance, std::span<const int> ignoredIds);
GameEntity* ClosedChest();
GameEntity* VillagerToFree();
GameEntity* AvailableFlag();
GameEntity* AttackPoint();
GameEntity* FlightCross();
GameEntity* TutorialTarget();

/// The zone that would take the hero's gold or silver to best effect, if he carries any.
GameEntity* ZoneForGold();
GameEntity* ZoneForSilver();
/// A launcher or airport that would start if the hero walked in.
GameEntity* ChargedMechanic();
/// The dungeon, if its button would show an advertisement.
GameEntity* OpenDungeon();

}  // namespace Playtest::Survey
