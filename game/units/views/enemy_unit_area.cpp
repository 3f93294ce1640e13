/*
 * Describes the fields of an enemy squad and checks that its list holds nothing but enemies.
 */
#include "game/units/views/enemy_unit_area.h"

#include <algorithm>

#include "game/units/views/enemy.h"

namespace {

const RegisterBehaviour<EnemyUnitArea> kEnemyUnitArea("EnemyUnitArea");

}  // namespace

void EnemyUnitArea::Describe(Fields& fields) {
    MonoBehAdvGameLevelCleanup::Describe(fields);
    fields.Add("units", _units);
    fields.Add("rows", _rows).AtLeast(1);
    fields.Add("columns", _columns).AtLeast(1);
    fields.Add("size", _size).Above(0);
    fields.Add("unit", _unit);
    fields.Add("emptyIndices", _emptyIndices).AtLeast(0);
    fields.Add("armorLevel", _armorLevel).AtLeast(0);
    fields.Add("weaponLevel", _weaponLevel).AtLeast(0);
    fields.Check([this] {
        // The cast gives null for an ally and for an empty slot alike, so both fail the check. An
        // empty list passes, and IsReadyForGame then answers false.
        const auto isEnemy = [](const Ref<Unit>& unit) { return dynamic_cast<const Enemy*>(unit.Get()) != nullptr; };
        return std::all_of(_units.begin(), _units.end(), isEnemy) ? "" : "every unit of a squad must be an enemy";
    });
}
