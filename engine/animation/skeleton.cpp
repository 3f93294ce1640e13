/*
 * Builds the joint list from content and looks joints up by name. A joint's index is its place in
 * the list, and Read appends it after its parent. Twins are found by swapping a final R and L in
 * the name.
 */
#include "engine/animation/skeleton.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/quoted.h"
#include "engine/content/fields.h"

namespace Engine {
namespace {

struct JointFields {
    std::string parent = "root";
    Vector3 at;
    bool mirror = false;

    void Describe(Fields& fields) {
        fields.Add("parent", parent);
        fields.Add("at", at);
        fields.Add("mirror", mirror);
    }
};

std::string TwinName(std::string name) {
    // Other names come back unchanged, which makes Twin answer with the joint itself.
    if (name.ends_with('R') || name.ends_with('L')) name.back() = name.back() == 'R' ? 'L' : 'R';
    return name;
}

}  // namespace

void Skeleton::Read(const ContentNode& joints, float scale) {
    for (const auto& [name, node] : joints.Members()) {
        const auto given = LoadValue<JointFields>(node);
        // Also refuses "root", and a twin that an earlier mirrored joint has made.
        if (Find(name) >= 0) node.Fail("is a joint already");
        // Require sees only the joints added so far, which keeps parents ahead of their children.
        const Joint joint{std::string(name), Require(given.parent, node), given.at * scale};
        _joints.push_back(joint);
        if (!given.mirror) continue;
        if (!name.ends_with('R')) node.Fail("must have a name that ends in R to be mirrored");
        // With a scale of 0.5, armR at (2, 4, 0) has its pivot at (1, 2, 0) and armL at (-1, 2,
        // 0). The twin hangs from the parent's twin, or from the same parent if that has none.
        _joints.push_back({TwinName(joint.name), Twin(joint.parent), Scale(joint.pivot, {-1, 1, 1})});
    }
    if (_joints.size() > kMaxJoints) joints.Fail(fmt::format("may hold {} joints, the root included", kMaxJoints));
}

int Skeleton::Find(std::string_view name) const {
    const auto found =
        std::find_if(_joints.begin(), _joints.end(), [name](const Joint& joint) { return joint.name == name; });
    return found == _joints.end() ? -1 : static_cast<int>(found - _joints.begin());
}

int Skeleton::Require(std::string_view name, const ContentNode& blamed) const {
    const int joint = Find(name);
    if (joint < 0) blamed.Fail(fmt::format("names the unknown joint {}", Quoted(name)));
    return joint;
}

int Skeleton::Twin(int joint) const {
    const int twin = Find(TwinName(_joints[joint].name));
    return twin < 0 ? joint : twin;
}

}  // namespace Engine
