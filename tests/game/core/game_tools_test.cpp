/*
 * Checks the small geometry, colour, layer and search helpers with values worked out by hand,
 * putting weight on edges, equal points and inactive objects.
 */
#include "game/core/game_tools.h"

#include "tests/support/engine_test.h"

namespace {

using namespace GameTools;
using testing::ElementsAre;

TEST(GameTools, RangesIncludeTheirEdgeAndAreasDoNot) {
    float sqrDistance = 0;
    // The distance is exactly 5 and counts as inside. The next call also hands back the squared
    // distance, 100 * 100 + 1 = 10001, although it is out of range.
    EXPECT_TRUE(IsInRange({}, {3, 4, 0}, 5));
    EXPECT_FALSE(IsInRange({}, {0, 100, 1}, 1, sqrDistance));
    EXPECT_EQ(sqrDistance, 10001);
    EXPECT_TRUE(IsInFlatRange({}, {0, 100, 1}, 1));
    EXPECT_FALSE(IsInFlatRange({}, {1, 0, 1}, 1));

    // Spans x 9 to 11, y -1 to 1 and z -2 to 2. Points on a face are outside, and the flat test
    // ignores y.
    const Bounds zone = Bounds::FromSize({10, 0, 0}, {2, 2, 4});
    EXPECT_TRUE(IsInFlatArea({10, 50, 1.5f}, zone));
    EXPECT_FALSE(IsInFlatArea({11, 0, 0}, zone));
    EXPECT_FALSE(IsInFlatArea({10, 0, -2}, zone));
    EXPECT_TRUE(IsInArea({10, 0.5f, 0}, zone));
    EXPECT_FALSE(IsInArea({10, 1, 0}, zone));
}

TEST(GameTools, StopsShortOfATargetOrBacksAway) {
    EXPECT_THAT(GetOffsetPosition({1, 0, 0}, {1, 0, 10}, 3), IsNear({1, 0, 7}));
    // The target is 2 away and the gap is 3, so the result lies 1 behind the start.
    EXPECT_THAT(GetOffsetPosition({1, 0, 0}, {1, 0, 2}, 3), IsNear({1, 0, -1}));
    EXPECT_EQ(GetOffsetPosition({1, 2, 3}, {1, 2, 3}, 3), (Vector3{1, 2, 3}));
    // The height of 9 is ignored, and forward runs from the second point towards the first.
    EXPECT_THAT(LookAtTarget({}, {5, 9, 0}) * Vector3::Forward(), IsNear({-1, 0, 0}));
}

TEST(GameTools, BoxesPointsThatLieAwayFromTheOrigin) {
    // None of the points is near the origin, so a box grown from an empty one at zero would come
    // out too large.
    const std::vector<Vector3> points{{2, 1, -8}, {6, 1, -2}, {3, 1, -4}};
    EXPECT_EQ(GetBoundsOfPoints(points), Bounds::FromSize({4, 1, -5}, {4, 0, 6}));
}

TEST(GameTools, ArcsRiseWithDistanceAndEndOnTheirEnds) {
    using Bezier::QuadraticBezierCurvePoint;
    EXPECT_THAT(QuadraticBezierCurvePoint({}, {0, 0, 20}, 0.5f, 0.5f), IsNear({0, 4, 10}));
    // At the middle, half the weight is on the control point: 1.75 between ends at 3 puts it at
    // 0.5, so a short arc dips below its ends.
    EXPECT_THAT(QuadraticBezierCurvePoint({0, 3, 0}, {5, 3, 0}, 0.5f, 0.5f), IsNear({2.5f, 1.75f, 0}));
    EXPECT_EQ(QuadraticBezierCurvePoint({}, {0, 0, 20}, 0.3f, 1.7f), (Vector3{0, 0, 20}));

    const auto line = Bezier::QuadraticBezierCurve({}, {2, 4, 0}, {4, 0, 0}, 1);
    ASSERT_EQ(line.size(), 5U);
    EXPECT_THAT(line[2], IsNear({2, 2, 0}));
    EXPECT_EQ(line.back(), (Vector3{4, 0, 0}));
}

enum class Suit { Clubs, Hearts, Spades };

constexpr auto EnumNames(Suit) {
    return std::to_array<std::string_view>({"Clubs", "Hearts", "Spades"});
}

TEST(GameTools, Conveniences) {
    // The keys are 1, 2, 1, 3, 2, and the first value of each key stays.
    EXPECT_THAT(DistinctBy(std::vector{12, 25, 17, 31, 20}, [](int n) { return n / 10; }), ElementsAre(12, 25, 31));
    EXPECT_EQ(std::pair(GetMinIndexOfEnum<Suit>(), GetMaxIndexOfEnum<Suit>()), std::pair(0, 2));
    EXPECT_EQ(GetLayerIndexFromLayerMask({0}), 0);
    // 12 has bits 2 and 3 set, and the highest one counts. An empty mask and the full mask both
    // give 0.
    EXPECT_EQ(GetLayerIndexFromLayerMask({12}), 3);
    EXPECT_EQ(GetLayerIndexFromLayerMask({0x1FFFFF}), 20) << "a logarithm in single precision would say 21";
    EXPECT_EQ(GetLayerIndexFromLayerMask(LayerMask::All()), 0);
    EXPECT_EQ(RGBAToStringFromColor({1, 0.5f, 0, 1}), "1f, 0.5f, 0f, 1f");
}

class Mark : public Behaviour {};

using GameToolsInScene = EngineTest;

TEST_F(GameToolsInScene, SearchesDepthFirstThroughInactiveObjects) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", &root);
    hidden.SetActive(false);
    Mark& deep = SceneObject::Create("deep", &hidden).Add<Mark>();
    Mark& sibling = SceneObject::Create("sibling", &root).Add<Mark>();

    Mark* first = nullptr;
    EXPECT_TRUE(GetFirstComponent(root, first));
    EXPECT_EQ(first, &deep);

    // The root's own Mark is missing from the result: the search covers its descendants alone.
    root.Add<Mark>();
    std::vector<Ref<Mark>> found;
    FindComponentsInParent(root, found);
    EXPECT_THAT(found, ElementsAre(Ref<Mark>(deep), Ref<Mark>(sibling)));
}

}  // namespace
