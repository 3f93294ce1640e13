/*
 * Passes the source's shake settings and the caller's velocity to the director, which keeps its
 * own copy.
 */
#include "engine/camera/impulse_source.h"

#include "engine/app/service.h"

namespace Engine {
namespace {

const RegisterBehaviour<ImpulseSource> kImpulseSource("ImpulseSource");

}  // namespace

void ImpulseSource::GenerateImpulse(Vector3 velocity) const {
    Service<CameraDirector>().Shake(shake, velocity);
}

}  // namespace Engine
