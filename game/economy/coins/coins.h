#pragma once

#include <array>

#include "game/economy/coins/coin_requests.h"

/// What the systems that handle coins have in common.
namespace Coins {

/// A flag that a ground pile shares with its coins, as its index among the game's components.
using PileMark = int;
inline constexpr std::array<PileMark, 4> kSidePileMarks{
    GameComponentsLookup::SecondMoney, GameComponentsLookup::ThirdMoney, GameComponentsLookup::FourthMoney,
    GameComponentsLookup::FifthMoney};

Metal MetalOf(const GameEntity& coin);
Matcher<GameEntity> Of(Metal metal);
/// Narrows the matcher to entities without the mark of a side pile, but for `except`.
Matcher<GameEntity> OffSidePiles(Matcher<GameEntity> matcher, PileMark except = -1);
GameGroup& OnBack(GameContext& game, Metal metal);
/// The column of that metal on the hero's back.
GameGroup& BackStacks(GameContext& game, Metal metal);
GameGroup& Piles(GameContext& game, PileMark mark);
/// Takes the mark off an entity that has it.
void Unmark(GameEntity& entity, PileMark mark);

/// How many coins of that metal the player owns.
int Owned(const GameContext& game, Metal metal);
void ChangeOwned(const GameContext& game, Metal metal, int change);

/// The container of the coins that lie on the ground.
SceneObject& Ground();
void MoveUnder(const GameEntity& coin, SceneObject& parent);
/// Gives the coin its place in a column; the view follows at the end of the frame.
void Place(GameEntity& coin, int index, float height);

/// A random point on the unit sphere.
Vector3 RandomDirection();

}  // namespace Coins
