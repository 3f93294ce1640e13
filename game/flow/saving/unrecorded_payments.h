#pragma once

#include <cstdint>

#include "game/core/prelude.h"

namespace Saving {

/// Coins that have left the purse for a zone that keeps no record of its own, and that no saved record holds yet.
/// Counted in a wider type than a purse, which they are added to.
struct UnrecordedPayments {
    std::int64_t gold = 0;
    std::int64_t silver = 0;
};

/// What the upgrade zones hold towards their next upgrade and have sold to a building that has not yet risen, the gold
/// in the convertor, and the silver waiting at its outlet. The saved purse keeps these coins until a record does.
UnrecordedPayments FindUnrecordedPayments(GameContext& game);

/// What the hero's upgrade zone is saved with. The gold that has bought the level which the hero has just reached is
/// in the saved level already, though the zone lets go of it only in the next frame.
int SavedAmountOfHeroZone(const GameEntity& zone, const GameEntity& user);

/// Whether the coin is one that the storage has handed out and the hero has not yet taken. It is still the storage's:
/// the storage is saved with it, and no list of coins on the ground holds it.
bool IsHeldByStorage(const GameEntity& coin);

/// What the storage is saved with: its count and the coins that it has handed out and the hero has not yet taken, which
/// the saved purse does not hold yet. The storage is saved with the purse, so that each coin is in one of them.
int SavedCountOfStorage(const GameEntity& storage, GameContext& game);

}  // namespace Saving
