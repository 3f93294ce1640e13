#pragma once

#include <span>

/// Health and damage by level, for each unit id. The tables last until the application ends.
///
/// The first table added for an id stays until it is removed. An id without a table answers 0; a level (counted
/// from 0) that its table lacks throws std::out_of_range.
namespace UnitTools {

void AddUnitHealth(int id, std::span<const int> health);
int GetUnitHealth(int id, int level);
void RemoveUnitHealth(int id);

void AddUnitDamage(int id, std::span<const int> damage);
int GetUnitDamage(int id, int level);
void RemoveUnitDamage(int id);

}  // namespace UnitTools
