#pragma once

#include <map>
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
/// Whether this flag ends the level, and with it the base and all coins outside the storage.
bool IsLastStageOfLevel();
/// The upgrade level of everything that has been bought, by the name of its object.
std::map<std::string, int> Buildings();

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

/// Where the hero's gold goes, if he carries any: to his own level, and at the cap to the convertor.
GameEntity* ZoneForGold();
/// The best of the purchases that his silver can complete.
GameEntity* ZoneForSilver();
/// Null until it has appeared.
GameEntity* Storage();
/// A launcher or airport that would start if the hero walked in.
GameEntity* ChargedMechanic();
/// The dungeon, if its button would show an advertisement.
GameEntity* OpenDungeon();
/// The names of the reward buttons that are worth a tap if they are on the screen.
std::vector<std::string_view> UsefulOffers();

}  // namespace Playtest::Survey
