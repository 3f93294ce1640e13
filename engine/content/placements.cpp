/*
 * Turns the placement member of a child's JSON into a list of poses. ReadPlacements finds that
 * member; a plain list of spots is read entry by entry, while the other forms are loaded into a
 * small struct whose Describe names and limits the fields and whose Poses works out the result. A
 * child without such a member gives no value, which is not the same as the empty list that a count
 * of 0 gives.
 */
#include "engine/content/placements.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/math/random.h"

namespace Engine {
namespace {

constexpr int kMaxCopies = 2000;

/// Each entry is [x, z], [x, z, yaw] or [x, z, yaw, scale].
std::vector<Pose> ReadSpots(const ContentNode& node) {
    std::vector<Pose> poses;
    for (const ContentNode& spot : node.Items()) {
        auto numbers = LoadValue<std::vector<float>>(spot);
        if (numbers.size() < 2 || numbers.size() > 4) spot.Fail("must be [x, z], [x, z, yaw] or [x, z, yaw, scale]");
        // The missing tail is filled in order, so [3, 5] becomes [3, 5, 0, 1]: x 3, z 5, no turn
        // and full size.
        if (numbers.size() < 3) numbers.push_back(0.0f);
        if (numbers.size() < 4) numbers.push_back(1.0f);
        poses.push_back(
            {{numbers[0], 0.0f, numbers[1]}, Quaternion::Euler(0.0f, numbers[2], 0.0f), Vector3::One() * numbers[3]});
    }
    return poses;
}

// Copies in a straight line, the first on the child's own position: a count of 3 with a step of 2
// along x puts them at 0, 2 and 4.
struct Row {
    int count = 1;
    Vector3 step;

    void Describe(Fields& fields) {
        fields.Add("count", count).Required().Between(0, kMaxCopies);
        fields.Add("step", step).Required();
    }

    std::vector<Pose> Poses() const {
        std::vector<Pose> poses;
        for (int i = 0; i < count; ++i) poses.push_back({step * static_cast<float>(i)});
        return poses;
    }
};

/// Centred on the child's position, filled along x first.
struct Grid {
    std::array<int, 2> count{};
    Vector2 step;

    void Describe(Fields& fields) {
        fields.Add("count", count).Required().Between(1, kMaxCopies);
        fields.Add("step", step).Required();
        // Two sides that are each within the limit can still multiply past it: 50 by 50 makes 2500
        // cells.
        fields.Check([this] { return count[0] * count[1] > kMaxCopies ? "has too many cells" : ""; });
    }

    std::vector<Pose> Poses() const {
        // Gives the offset from the middle in steps: -1, 0, 1 for three cells and -1.5, -0.5, 0.5,
        // 1.5 for four. The halving is done in floating point, as integers would lose the halves.
        const auto centred = [](int index, int of) { return static_cast<float>(2 * index - of + 1) * 0.5f; };
        std::vector<Pose> poses;
        for (int z = 0; z < count[1]; ++z) {
            for (int x = 0; x < count[0]; ++x) {
                poses.push_back({{centred(x, count[0]) * step.x, 0.0f, centred(z, count[1]) * step.y}});
            }
        }
        return poses;
    }
};

/// Random spots in a rectangle centred on the child's position. A crowded rectangle gets fewer than `count`.
struct Scatter {
    int count = 1;
    Vector2 area;
    int seed = 1;
    float spacing = 0.0f;
    Vector2 scale{1.0f, 1.0f};
    float yaw = 180.0f;

    void Describe(Fields& fields) {
        fields.Add("count", count).Required().Between(0, kMaxCopies);
        fields.Add("area", area).Required().AtLeast(0);
        fields.Add("seed", seed);
        fields.Add("spacing", spacing).AtLeast(0);
        fields.Add("scale", scale).Above(0);
        fields.Add("yaw", yaw).Between(0, 180);
    }

    std::vector<Pose> Poses() const {
        constexpr int kTriesEach = 20;
        RandomSource random(static_cast<std::uint64_t>(seed));
        std::vector<Pose> poses;
        // The copies share one budget of tries, 200 for a count of 10, which ends the loop when
        // the spacing leaves no more room.
        for (int tries = count * kTriesEach; tries > 0 && std::ssize(poses) < count; --tries) {
            // Braces evaluate from left to right, so x is drawn before z. The yaw and scale are
            // drawn only for a spot that is kept; a change to the order or number of draws moves
            // the later copies for the same seed.
            const Vector3 spot{random.Range(-0.5f, 0.5f) * area.x, 0.0f, random.Range(-0.5f, 0.5f) * area.y};
            const auto isNear = [&](const Pose& other) { return Distance(other.position, spot) < spacing; };
            // A spacing of 0 refuses nothing, since no distance is below it.
            if (std::any_of(poses.begin(), poses.end(), isNear)) continue;
            poses.push_back({spot, Quaternion::Euler(0.0f, random.Range(-yaw, yaw), 0.0f),
                             Vector3::One() * random.Range(scale.x, scale.y)});
        }
        return poses;
    }
};

}  // namespace

std::optional<std::vector<Pose>> ReadPlacements(const ContentNode& child) {
    std::optional<std::vector<Pose>> poses;
    for (const auto& [key, node] : child.Members()) {
        if (key != "at" && key != "row" && key != "grid" && key != "scatter") continue;
        // This asks whether a list was read, not whether it holds anything, so a second form is
        // refused even after an empty one.
        if (poses) node.Fail(R"(an object takes only one of "at", "row", "grid" and "scatter")");
        if (key == "at") poses = ReadSpots(node);
        if (key == "row") poses = LoadValue<Row>(node).Poses();
        if (key == "grid") poses = LoadValue<Grid>(node).Poses();
        if (key == "scatter") poses = LoadValue<Scatter>(node).Poses();
    }
    return poses;
}

}  // namespace Engine
