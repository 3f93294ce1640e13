#pragma once

#include <vector>

#include "game/core/grids.h"
#include "game/core/prelude.h"

class Unit;

/// One enemy squad of a stage. Its own position is where the allies take the squad to be.
class EnemyUnitArea final : public MonoBehAdvGameLevelCleanup {
public:
    /// Saves name an enemy by its place in this list.
    const std::vector<Ref<Unit>>& Units() const { return _units; }
    bool IsReadyForGame() const { return !_units.empty(); }
    /// The places of a regular formation around the area: an aid for laying a squad out, which no rule reads.
    Grid2D Grid() const { return {_rows, _columns, _size, Object().Position()}; }

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Unit>> _units;

    int _rows = 2;
    int _columns = 4;
    float _size = 2.0f;
    Template<Unit> _unit;
    std::vector<int> _emptyIndices;
    int _armorLevel = 0;
    int _weaponLevel = 0;
};
