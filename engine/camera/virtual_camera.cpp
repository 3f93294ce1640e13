/*
 * A virtual camera enters the roster while it is enabled, and the director calls Track on each
 * member every frame. Track keeps smoothed copies of the target positions and poses its own object
 * from them.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/scene/roster.h"

namespace Engine {
namespace {

const RegisterBehaviour<VirtualCamera> kVirtualCamera("VirtualCamera");

std::optional<Vector3> Approach(std::optional<Vector3> point, Ref<SceneObject> target, float share) {
    // Losing the target forgets the smoothed point, so a target set later is taken up at once
    // rather than approached from an old place.
    if (!target) return std::nullopt;
    return point && share < 1 ? Lerp(*point, target->Position(), share) : target->Position();
}

}  // namespace

void VirtualCamera::Describe(Fields& fields) {
    fields.Add("priority", priority);
    fields.Add("follow", follow);
    fields.Add("lookAt", lookAt);
    fields.Add("followOffset", followOffset);
    fields.Add("lookAtOffset", lookAtOffset);
    fields.Add("damping", damping).AtLeast(0);
    fields.Add("fieldOfView", fieldOfView).Between(1, 170);
    fields.Add("blendTime", blendTime).AtLeast(0);
}

void VirtualCamera::OnEnable() {
    Service<Roster<VirtualCamera>>().Add(*this);
}

void VirtualCamera::OnDisable() {
    Service<Roster<VirtualCamera>>().Remove(*this);
}

void VirtualCamera::Track(float deltaTime, bool isLive) {
    // The exponential makes the lag independent of the frame rate: two steps of 0.075 s close as
    // much as one of 0.15 s, about 63% at a damping of 0.15.
    const float share = isLive && damping > 0 ? 1 - std::exp(-deltaTime / damping) : 1;
    _followed = Approach(_followed, follow, share);
    _watched = Approach(_watched, lookAt, share);
    if (_followed) Object().SetPosition(*_followed + followOffset);
    // Turning comes after moving, since the direction to the watched point depends on where the
    // object now stands.
    if (_watched) Object().LookAt(*_watched + lookAtOffset);
}

}  // namespace Engine
