#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

class ContentNode;

/// A point that shapes turn about.
struct Joint {
    std::string name;
    int parent = -1;  ///< Always an earlier joint; -1 for the root.
    Vector3 pivot;    ///< In the model's space, at rest.
};

/// The joints of a model. Joint 0 is "root", at the origin; a model without moving parts has no other.
class Skeleton {
public:
    static constexpr int kMaxJoints = 16;

    /// Adds the joints of a model's "joints" member, their pivots multiplied by `scale`.
    void Read(const ContentNode& joints, float scale);

    const std::vector<Joint>& Joints() const { return _joints; }
    /// -1 if there is no such joint.
    int Find(std::string_view name) const;
    /// Like `Find`, but a missing joint is an error in `blamed`.
    int Require(std::string_view name, const ContentNode& blamed) const;
    /// "armL" for "armR" and the other way round; the joint itself if it has no twin.
    int Twin(int joint) const;

private:
    std::vector<Joint> _joints{{"root", -1, {}}};
};

}  // namespace Engine
