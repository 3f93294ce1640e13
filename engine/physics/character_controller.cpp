#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/physics/colliders.h"

namespace Engine {
namespace {

const RegisterBehaviour<CharacterController> kCharacterController("CharacterController");

constexpr int kPushRounds = 8;
constexpr float kHarmlessOverlap = 1e-3f;
constexpr float kMostStrides = 1000;

/// The shortest move that takes a circle out of the wall; zero if it is clear.
Flat WayOut(const Footprint& wall, Flat center, float radius) {
    const Flat gap = wall.LocalGap(center);
    const float distance = gap.Length();
    if (distance >= radius) return {};
    if (distance > 0) return wall.ToWorldDirection(gap * (radius / distance - 1));

    const Flat local = wall.ToLocal(center);
    const Flat depth{wall.halfSize.x - std::abs(local.x), wall.halfSize.z - std::abs(local.z)};
    return wall.ToWorldDirection(depth.x < depth.z ? Flat{std::copysign(depth.x + radius, local.x), 0}
                                                   : Flat{0, std::copysign(depth.z + radius, local.z)});
}

}  // namespace

void CharacterController::Describe(Fields& fields) {
    fields.Add("radius", radius).Above(0);
    fields.Add("height", height).Above(0);
    fields.Add("stepHeight", stepHeight).AtLeast(0);
    fields.Add("collidesWith", collidesWith);
}

void CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled() || motion == Vector3::Zero()) return;
    const Vector3 start = Object().Position();
    const Flat travel = Flat::Of(motion);
    const float length = travel.Length();
    Flat position = Flat::Of(start);

    Service<Colliders>().CollectFootprints(collidesWith, start.y + stepHeight, start.y + height, _walls);
    const float reach = length + 2 * radius;
    std::erase_if(_walls,
                  [&](const Footprint& wall) { return wall.LocalGap(position).SquaredLength() > reach * reach; });

    // Strides shorter than the radius cannot carry the middle through a wall, however thin.
    const float strides = std::clamp(std::ceil(2 * length / radius), 1.0f, kMostStrides);
    const bool startedFree = Free(position);
    for (int stride = 0; stride < static_cast<int>(strides); ++stride) {
        Flat next = position + travel * (1 / strides);
        // One who was placed in a wedge may walk out of it; nobody may walk into one.
        if (!Free(next) && startedFree) break;
        position = next;
    }
    Object().SetPosition(position.AtHeight(start.y + motion.y));
}

bool CharacterController::Free(Flat& position) const {
    for (int round = 0; round < kPushRounds; ++round) {
        // The deepest first: on a row of boxes that is the face, and the seam beside it then snags nothing.
        Flat deepest;
        for (const Footprint& wall : _walls) {
            const Flat way = WayOut(wall, position, radius);
            if (way.SquaredLength() > deepest.SquaredLength()) deepest = way;
        }
        position += deepest;
        if (deepest.Length() < kHarmlessOverlap) return true;
    }
    return false;
}

}  // namespace Engine
