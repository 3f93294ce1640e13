/*
 * Checks that stat tables are kept by unit key, health apart from damage, until they are removed
 * or the engine restarts.
 */
#include "game/core/unit_tools.h"

#include "tests/support/engine_test.h"

namespace {

using namespace UnitTools;
using UnitStatTables = EngineTest;

TEST_F(UnitStatTables, KeepTheFirstTableUntilItIsRemoved) {
    AddUnitHealth(7, std::array{10, 20});
    AddUnitHealth(7, std::array{1, 2, 3});
    EXPECT_EQ(GetUnitHealth(7, 1), 20);
    EXPECT_THROW(GetUnitHealth(7, 2), std::out_of_range);
    EXPECT_THROW(GetUnitHealth(7, -1), std::out_of_range);
    // A key without a table answers 0, while a bad index into an existing table throws.
    EXPECT_EQ(GetUnitDamage(7, 1), 0);

    AddUnitDamage(7, std::array{4});
    RemoveUnitHealth(7);
    EXPECT_EQ(GetUnitHealth(7, 1), 0);
    EXPECT_EQ(GetUnitDamage(7, 0), 4);

    Restart(DefaultOptions());
    EXPECT_EQ(GetUnitDamage(7, 0), 0);
}

}  // namespace
