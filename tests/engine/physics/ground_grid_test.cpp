/*
 * Checks a grid search against a plain look at each item. Random layouts are sorted into one grid
 * and searched with random squares, and the visits counted per item are held against distances
 * worked out directly. An item within reach must be visited once, and none may be visited twice,
 * even where the grid wraps.
 */
#include "engine/physics/ground_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"

namespace Engine {
namespace {

struct Item {
    Flat position;
    int id = 0;
};

TEST(GroundGridTest, VisitsEveryItemInTheSquareOnceAndFarOnesOnlyWhenItWraps) {
    constexpr float kCell = 1.5f;
    // Sixteen cells of 1.5 make 24 a side: the crowd, at most 20 across, fits, and the field, up
    // to 400 across, does not.
    constexpr int kMostCellsASide = 16;
    const struct {
        const char* story;
        float spread;
        bool wraps;
    } cases[] = {
        {"a crowd inside the grid", 10, false},
        {"a field wider than the grid, which wraps", 200, true},
        {"a few on a line", 0, false},
    };
    RandomSource random(18);
    // One grid serves all layouts, so Sort must drop what the layout before left behind.
    GroundGrid<Item> grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        for (int layout = 0; layout < 10; ++layout) {
            std::vector<Item> items;
            const int count = static_cast<int>(random.Range(1.0f, 300.0f));
            for (int id = 0; id < count; ++id) {
                items.push_back(
                    {{random.Range(-c.spread, c.spread), c.spread == 0 ? 0 : random.Range(-5.0f, 5.0f)}, id});
            }
            grid.Sort(
                items, [](const Item& item) { return item.position; }, kCell, kMostCellsASide);
            for (int search = 0; search < 50; ++search) {
                const Flat center{random.Range(-c.spread - 5, c.spread + 5), random.Range(-8.0f, 8.0f)};
                const float reach = random.Range(0.0f, 6.0f);
                std::vector<int> visits(items.size());
                grid.ForEachNear(center, reach, [&](const Item& item) { ++visits[static_cast<std::size_t>(item.id)]; });
                for (const Item& item : items) {
                    const Flat offset = item.position - center;
                    // The distance is that of a square, not a circle: an offset of (3, 4) is 4
                    // apart, not 5.
                    const float apart = std::max(std::abs(offset.x), std::abs(offset.z));
                    const int seen = visits[static_cast<std::size_t>(item.id)];
                    ASSERT_LE(seen, 1) << "item " << item.id;
                    if (apart <= reach) {
                        ASSERT_EQ(seen, 1) << "item " << item.id << " at " << apart;
                    }
                    // With a reach of 2, an item 3.4 away may turn up, since whole cells are
                    // visited, but one 3.6 away may not.
                    if (!c.wraps && apart > reach + kCell) {
                        ASSERT_EQ(seen, 0) << "item " << item.id << " at " << apart;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace Engine
