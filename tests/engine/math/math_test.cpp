/*
 * Pins the conventions of the maths types by worked values: rotations, curves, rays against a
 * plane, seeds and random ranges. The cases share no state.
 */
#include "engine/math/curve.h"
#include "engine/math/plane.h"
#include "engine/math/random.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), IsNear(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), IsNear(-Vector3::Up()));
    // Right goes to up about z, to forward about x and back to right about y; the reverse order
    // would give left.
    EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::Right(), IsNear(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler(-20, -30, 400).EulerAngles(), IsNear({340, 330, 40}));
    // With x at 90 the y and z turns share an axis, so the split between them is ambiguous and
    // less exact.
    EXPECT_THAT(Quaternion::Euler(90, 35, 0).EulerAngles(), IsNear({90, 35, 0}, 0.05f));
    // The shorter way from 350 to 30 is 40 degrees through 0, and half of it ends at 10.
    EXPECT_THAT(Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 30, 0), 0.5f).EulerAngles(),
                IsNear({0, 10, 0}));
}

TEST(Rotation, LooksAlongAnyVectorAndIsIdentityForNone) {
    for (const Vector3 way : {Vector3{3, 1, -2}, Vector3{0, 0, -1}, Vector3{0, 5, 0}, Vector3{0, -1, 0}}) {
        EXPECT_THAT(Quaternion::LookRotation(way) * Vector3::Forward(), IsNear(way.Normalized()));
    }
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity());
    EXPECT_EQ(Vector3{}.Normalized(), Vector3::Zero());
}

TEST(Curve, PassesThroughItsKeysAndHoldsOutsideThem) {
    const Curve ramp = Curve::Linear({{1, 2}, {3, 6}, {4, 0}});
    for (const auto& [time, value] : {std::pair(-5.0f, 2.0f), {1.5f, 3.0f}, {3.0f, 6.0f}, {3.5f, 3.0f}, {9.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(ramp.Evaluate(time), value);
    }
    // Without Linear the curve eases at its keys: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    EXPECT_FLOAT_EQ(Curve({{0, 0}, {1, 1}}).Evaluate(0.25f), 0.15625f);
}

TEST(Plane, IsHitOnlyAheadOfARay) {
    const Plane ground;
    // The distance is in units, not in lengths of the direction, which would give 2.
    EXPECT_EQ(ground.Raycast({{0, 4, 0}, {0, -2, 0}}), 4.0f);
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, {0, 1, 0}}));
    EXPECT_FALSE(ground.Raycast({{0, 4, 0}, {1, 0, 0}}));
}

TEST(ParseSeed, TakesEveryWholeNumberInRangeAndRefusesTheRest) {
    EXPECT_EQ(ParseSeed("0"), 0U);
    EXPECT_EQ(ParseSeed("4294967295"), kLargestSeed);
    // Includes one past the largest seed and the largest 64-bit number, so a value that wraps
    // round is refused as well.
    for (const char* text :
         {"", "-1", "+1", "abc", "12abc", " 5", "1e3", "4294967296", "18446744073709551615", "99999999999999999999"}) {
        EXPECT_THROW(ParseSeed(text), std::invalid_argument) << text;
    }
}

TEST(RandomSource, AnIntegerRangeExcludesItsUpperBound) {
    RandomSource random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[random.Range(-1, 2)];

    const auto often = testing::Gt(900);
    // About 1000 of each are expected; the fixed seed makes the counts the same in each run.
    EXPECT_THAT(seen, testing::ElementsAre(testing::Pair(-1, often), testing::Pair(0, often), testing::Pair(1, often)));
    EXPECT_EQ(random.Range(4, 4), 4);
}

}  // namespace
}  // namespace Engine
