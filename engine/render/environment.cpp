/*
 * Lets content set the light, sky and sea, and picks the settings that hold. Enabling an
 * environment adds it to a shared roster, disabling takes it out, and the roster's last member
 * decides.
 */
#include "engine/render/environment.h"

#include "engine/app/service.h"
#include "engine/content/fields.h"
#include "engine/scene/roster.h"

namespace Engine {
namespace {

const RegisterBehaviour<Environment> kEnvironment("Environment");

}  // namespace

// The result is a copy. If A is enabled and then B, B's settings hold; once B is disabled, A's
// hold again.
Atmosphere Environment::Current() {
    const auto environments = Service<Roster<Environment>>().Members();
    return environments.empty() ? Atmosphere{} : environments.back()->atmosphere;
}

void Environment::Describe(Fields& fields) {
    fields.Add("sunlight", atmosphere.sunlight);
    fields.Add("skylight", atmosphere.skylight);
    fields.Add("groundLight", atmosphere.groundLight);
    // Sun divides by this angle's tangent, so it must stay clear of 0. At 20 degrees a shadow is
    // about 2.75 times as long as its caster is high.
    fields.Add("sunPitch", atmosphere.sunPitch).Between(20, 90);
    fields.Add("sunYaw", atmosphere.sunYaw);
    fields.Add("groundMottle", atmosphere.groundMottle).Between(0, 0.5);
    fields.Add("horizon", atmosphere.horizon);
    fields.Add("sea", atmosphere.sea);
    fields.Add("seaLevel", atmosphere.seaLevel);
    fields.Add("deepWater", atmosphere.deepWater);
    fields.Add("shallowWater", atmosphere.shallowWater);
    fields.Add("foam", atmosphere.foam);
}

void Environment::OnEnable() {
    Service<Roster<Environment>>().Add(*this);
}

void Environment::OnDisable() {
    Service<Roster<Environment>>().Remove(*this);
}

}  // namespace Engine
