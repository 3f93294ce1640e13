/*
 * Checks a grid that answers the number of the member nearest to a point within a range, or 0 for
 * none. Random layouts compare it with a plain walk through the members, and a table pins down
 * which member wins a tie. The grid is used in a fixed order: Clear, an Add for each member, Sort,
 * and then the searches.
 */
#include "game/units/targets/nearest_grid.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using Engine::Vector3;

/// Points on a coarse lattice, so that ties and members on the searcher's very point are common.
class Layouts {
public:
    explicit Layouts(unsigned seed) : _random(seed) {}

    // Draws a whole number of half steps. A spread of 6 gives -12 to 12 steps, thus -6 to 6 in
    // halves, and a spread of 0 always gives 0.
    float Coordinate(float spread) {
        constexpr float kStep = 0.5f;
        const int steps = static_cast<int>(spread / kStep);
        return static_cast<float>(std::uniform_int_distribution(-steps, steps)(_random)) * kStep;
    }
    // Braces evaluate the three draws from left to right, so a seed gives its points in a fixed
    // order of axes.
    Vector3 Point(float spread) { return {Coordinate(spread), Coordinate(3), Coordinate(spread)}; }
    // The count must be at least 1, or the bounds of the distribution would be reversed.
    int Below(int count) { return std::uniform_int_distribution(0, count - 1)(_random); }

private:
    std::mt19937 _random;
};

TEST(NearestGridTest, FindsWhatAWalkThroughTheGroupFinds) {
    const struct {
        const char* story;
        int members;
        float spread;
    } cases[] = {
        {"a crowd", 300, 6}, {"a battlefield", 400, 40}, {"a few far apart", 12, 300}, {"a line", 50, 0}, {"one", 1, 2},
    };
    Layouts layouts(18);
    NearestGrid grid;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        for (int layout = 0; layout < 20; ++layout) {
            grid.Clear();
            std::vector<Vector3> points;
            for (int i = 0; i < c.members; ++i) {
                points.push_back(layouts.Point(c.spread));
                // Numbers start at 1, because 0 is the answer for nothing found.
                grid.Add(points.back(), i + 1);
            }
            grid.Sort();
            for (int search = 0; search < 100; ++search) {
                // Often from where a member stands, and sometimes from outside the members' square.
                const Vector3 point = search % 3 == 0 ? points[static_cast<std::size_t>(layouts.Below(c.members))]
                                                      : layouts.Point(c.spread * 1.5f + 2);
                // The drawn range can be negative too: a spread of 6 gives -10 to 10. Both
                // searches must agree there as well.
                const float range = search % 10 == 0 ? 0.0f : layouts.Coordinate(c.spread + 4);
                ASSERT_EQ(grid.Find(point, range), grid.FindByWalking(point, range))
                    << "layout " << layout << ", from " << point.x << ", " << point.z << " within " << range;
            }
        }
    }
}

// A member on the searcher's very point makes the search start over. In "but not to an earlier
// one" the second member discards the first at 0.5, and the fourth at 2 then beats the third at
// 2.5. In the case of the far members, 1e30 squared overflows a float, which must not disturb the
// near one.
TEST(NearestGridTest, KeepsTheTieBreaksOfTheWalk) {
    const struct {
        const char* story;
        std::vector<Vector3> members;
        float range;
        int found;
    } cases[] = {
        {"the later of two as near", {{1, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 3, 2},
        {"height is ignored", {{0, 0, 1}, {0, 5, 0.5f}}, 3, 2},
        {"on the point gives way to a later one", {{0, 0, 0}, {0, 0, 2.5f}}, 3, 2},
        {"but not to an earlier one", {{0, 0, 0.5f}, {0, 0, 0}, {0, 0, 2.5f}, {0, 0, 2}}, 3, 4},
        {"the last on the point when none follows", {{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}, 3, 3},
        {"on the edge of the range", {{0, 0, 3}, {0, 0, 3.01f}}, 3, 1},
        {"out of range", {{0, 0, 3.01f}}, 3, 0},
        {"a reach of nothing finds only the point", {{0, 0, 0.01f}, {0, 0, 0}}, 0, 2},
        {"none", {}, 3, 0},
        {"two far beyond the others", {{0, 0, 1}, {1e30f, 0, 0}, {-1e30f, 0, 1e30f}}, 3, 1},
        {"one that stands nowhere", {{0, 0, 1}, {std::numeric_limits<float>::infinity(), 0, 0}}, 3, 1},
    };
    NearestGrid grid;
    for (const auto& c : cases) {
        grid.Clear();
        int hashCode = 0;
        for (const Vector3 member : c.members) grid.Add(member, ++hashCode);
        grid.Sort();
        EXPECT_EQ(grid.Find({0, 0, 0}, c.range), c.found) << c.story;
        EXPECT_EQ(grid.FindByWalking({0, 0, 0}, c.range), c.found) << c.story;
    }
}

}  // namespace
